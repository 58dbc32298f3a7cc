/*
 * Serves sprite atlases and parsed JSON templates from two maps keyed by path, and fills those
 * maps through the resource loader. A request looks in the cache first, then joins the callback
 * list for its path. The loader hands the path back as user data, so its success or failure
 * callback knows which list to answer, and a usable asset is cached before that list is called.
 * Sprite requests are atlas requests whose callback picks out one sprite. Load callbacks reach the
 * component through a weak reference to m_Self, so it may be destroyed while a load is under way.
 */
#include "game/util/ResourceCacheComponent.h"

#include "engine/core/Log.h"
#include "game/entry/AssetUtility.h"

namespace Korvath {

// m_Self owns a pointer to the component, not the component, so load callbacks can watch its
// lifetime without prolonging it. The resource manager is held by reference and must outlive this
// object, whose destructor still calls it.
ResourceCacheComponent::ResourceCacheComponent(Framework::ResourceManager& resources)
    : m_Resources(resources), m_Self(std::make_shared<ResourceCacheComponent*>(this)) {}

ResourceCacheComponent::~ResourceCacheComponent() {
    // Goes first, so a load answer arriving during the rest of the teardown finds its weak_ptr
    // expired and leaves the maps alone.
    m_Self.reset();
    m_CachedSpriteAtlas.clear();
    m_CachedTemplates.clear();
    m_SpriteAtlasCallBacks.clear();
    m_TemplateCallbacks.clear();
    // Comes after the clears, so the caches no longer hold references when the loader looks for
    // unused assets.
    m_Resources.UnloadUnusedAssets();
}

void ResourceCacheComponent::LoadSpriteAtlas(std::string_view atlasName, AtlasCallback callback) {
    const std::string path = AssetUtility::GetSpriteAltasAsset(atlasName);
    if (const auto it = m_CachedSpriteAtlas.find(path); it != m_CachedSpriteAtlas.end()) {
        if (callback) callback(path, it->second, {});
        return;
    }
    // operator[] creates an empty list for a new path, so the size after the push tells the
    // requests apart: the first sees 1 and goes on to load, the second sees 2 and returns. An
    // empty callback is queued too, so a request without one still starts a load.
    auto& waiting = m_SpriteAtlasCallBacks[path];
    waiting.push_back(std::move(callback));
    if (waiting.size() > 1) return;
    std::weak_ptr<ResourceCacheComponent*> self = m_Self;
    Framework::LoadAssetCallbacks callbacks;
    callbacks.success = [self](const std::string& name, const std::any& asset, float, const std::any& userData) {
        const auto alive = self.lock();
        if (!alive) return;
        const std::string key = std::any_cast<std::string>(userData);
        // The pointer form of any_cast yields null for another type instead of throwing, so a
        // wrong asset and a null atlas both end in an error answer.
        const auto* atlas = std::any_cast<Atlas>(&asset);
        if (atlas == nullptr || !*atlas) {
            (*alive)->AnswerAtlas(key, nullptr, name + ": not a sprite atlas");
            return;
        }
        (*alive)->m_CachedSpriteAtlas[key] = *atlas;
        (*alive)->AnswerAtlas(key, *atlas, {});
    };
    // Without an answer on failure the requesters (the start-up among them) would wait forever.
    callbacks.failure = [self](const std::string& name, const std::string& error, const std::any& userData) {
        const auto alive = self.lock();
        if (!alive) return;
        Engine::Log::Debug("AssetName:{} status:{} error:{} userdata:{}", name, "NotExist", error,
                           std::any_cast<std::string>(userData));
        (*alive)->AnswerAtlas(std::any_cast<std::string>(userData), nullptr, error);
    };
    // The path goes in twice: as the asset to load and as the user data, which the callbacks cast
    // back to std::string.
    m_Resources.LoadAsset(path, 0, std::move(callbacks), path);
}

void ResourceCacheComponent::AnswerAtlas(const std::string& path, const Atlas& atlas, const std::string& error) {
    // Take the list out first: a callback may ask for the same atlas again.
    auto node = m_SpriteAtlasCallBacks.extract(path);
    if (node.empty()) return;
    // The extracted node owns the list until the loop ends, so a callback that asks again starts a
    // fresh list instead of growing the vector being walked.
    for (const AtlasCallback& callback : node.mapped())
        if (callback) callback(path, atlas, error);
}

// Wraps the sprite callback in an atlas callback, so sprites share the atlas's cache and waiting
// list: ten requests for sprites of one uncached atlas cause one load. The name is moved into the
// closure because the answer may come after this call has returned.
void ResourceCacheComponent::LoadSpriteFromSpriteAtlas(std::string spriteName, std::string_view atlasName,
                                                       SpriteCallback callback) {
    LoadSpriteAtlas(atlasName, [spriteName = std::move(spriteName), callback = std::move(callback)](
                                   const std::string&, const Atlas& atlas, const std::string& error) {
        if (!callback) return;
        // The atlas is tested as well as the error text, so GetSprite is not reached through a
        // null pointer even if a failure carries an empty message.
        if (!error.empty() || !atlas) callback(spriteName, nullptr, error);
        else callback(spriteName, atlas->GetSprite(spriteName), {});
    });
}

void ResourceCacheComponent::LoadSpriteFromUI(std::string spriteName, SpriteCallback callback) {
    LoadSpriteFromSpriteAtlas(std::move(spriteName), "UI", std::move(callback));
}
void ResourceCacheComponent::LoadSpriteFromScene(std::string spriteName, SpriteCallback callback) {
    LoadSpriteFromSpriteAtlas(std::move(spriteName), "Scene", std::move(callback));
}
void ResourceCacheComponent::LoadSpriteFromRole(std::string spriteName, SpriteCallback callback) {
    LoadSpriteFromSpriteAtlas(std::move(spriteName), "Role", std::move(callback));
}
void ResourceCacheComponent::LoadSpriteFromAdventure(std::string spriteName, SpriteCallback callback) {
    LoadSpriteFromSpriteAtlas(std::move(spriteName), "Adventure", std::move(callback));
}
void ResourceCacheComponent::LoadSpriteFromBattle(std::string spriteName, SpriteCallback callback) {
    LoadSpriteFromSpriteAtlas(std::move(spriteName), "Battle", std::move(callback));
}

// Follows the same course as LoadSpriteAtlas, except that the caller's path is the key as it
// stands and the text is parsed before it is cached.
void ResourceCacheComponent::LoadTemplate(const std::string& path, TemplateCallback callback) {
    if (const auto it = m_CachedTemplates.find(path); it != m_CachedTemplates.end()) {
        if (callback) callback(path, it->second, {});
        return;
    }
    auto& waiting = m_TemplateCallbacks[path];
    waiting.push_back(std::move(callback));
    if (waiting.size() > 1) return;
    std::weak_ptr<ResourceCacheComponent*> self = m_Self;
    Framework::LoadAssetCallbacks callbacks;
    callbacks.success = [self](const std::string& name, const std::any& asset, float, const std::any& userData) {
        const auto alive = self.lock();
        if (!alive) return;
        const std::string key = std::any_cast<std::string>(userData);
        const auto* text = std::any_cast<Framework::TextAsset>(&asset);
        if (text == nullptr || !*text) {
            (*alive)->AnswerTemplate(key, nullptr, name + ": not a text asset");
            return;
        }
        // With exceptions turned off, malformed text gives a discarded value, which is tested
        // next. A well-formed [1, 2] gets through the parser but is refused for not being an
        // object.
        auto document = nlohmann::json::parse(**text, nullptr, false);
        if (document.is_discarded() || !document.is_object()) {
            (*alive)->AnswerTemplate(key, nullptr, name + ": not a scene template (expected a JSON object)");
            return;
        }
        // The cache and its requesters share this one document, so it is const.
        auto cached = std::make_shared<const nlohmann::json>(std::move(document));
        (*alive)->m_CachedTemplates[key] = cached;
        (*alive)->AnswerTemplate(key, cached, {});
    };
    callbacks.failure = [self](const std::string& name, const std::string& error, const std::any& userData) {
        const auto alive = self.lock();
        if (!alive) return;
        const std::string key = std::any_cast<std::string>(userData);
        Engine::Log::Debug("AssetName:{} status:{} error:{} userdata:{}", name, "NotExist", error, key);
        (*alive)->AnswerTemplate(key, nullptr, error);
    };
    m_Resources.LoadAsset(path, 0, std::move(callbacks), path);
}

void ResourceCacheComponent::AnswerTemplate(const std::string& path, const Template& asset, const std::string& error) {
    auto node = m_TemplateCallbacks.extract(path);
    if (node.empty()) return;
    for (const TemplateCallback& callback : node.mapped())
        if (callback) callback(path, asset, error);
}

// Starts no load: null means the path is not cached, which includes a load still under way. The
// returned pointer keeps its document alive after RemoveCachedTemplate.
ResourceCacheComponent::Template ResourceCacheComponent::GetCachedTemplate(const std::string& path) const {
    const auto it = m_CachedTemplates.find(path);
    return it == m_CachedTemplates.end() ? nullptr : it->second;
}

// Leaves the waiting list alone, so a load under way still answers and caches its template
// afterwards.
void ResourceCacheComponent::RemoveCachedTemplate(const std::string& path, bool shouldUnloadUsedAssets) {
    m_CachedTemplates.erase(path);
    if (shouldUnloadUsedAssets) m_Resources.UnloadUnusedAssets();
}

}  // namespace Korvath
