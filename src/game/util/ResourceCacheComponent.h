// Sprite atlases (by category) and scene templates, each loaded once through the
// resource loader and kept for the rest of the run. Any number of requesters may
// wait for one asset: the first request starts the load, later ones join its
// waiting list, and all are answered together in request order. An asset already
// cached is answered synchronously, inside the request. A failed load (atlas or
// template) answers every waiting requester with nothing and the error text, and
// caches nothing, so a later request tries again.
#pragma once

#include "engine/assets/SpriteAtlas.h"
#include "framework/resource/ResourceManager.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath {

class ResourceCacheComponent {
public:
    using Atlas = std::shared_ptr<const Engine::SpriteAtlas>;
    // A template is its parsed document; instantiate it with the framework's instantiator.
    using Template = std::shared_ptr<const nlohmann::json>;
    using Sprite = std::shared_ptr<const Engine::Sprite>;
    // error is empty on success.
    using AtlasCallback = std::function<void(const std::string& atlasPath, const Atlas& atlas, const std::string& error)>;
    using TemplateCallback = std::function<void(const std::string& path, const Template& asset, const std::string& error)>;
    using SpriteCallback = std::function<void(const std::string& spriteName, const Sprite& sprite, const std::string& error)>;

    explicit ResourceCacheComponent(Framework::ResourceManager& resources);
    // Drops both caches and every waiting requester, then lets the loader free unused assets.
    ~ResourceCacheComponent();
    ResourceCacheComponent(const ResourceCacheComponent&) = delete;
    ResourceCacheComponent& operator=(const ResourceCacheComponent&) = delete;

    // atlasName is a category: "UI", "Scene", "Role", "Adventure" or "Battle".
    void LoadSpriteAtlas(std::string_view atlasName, AtlasCallback callback);
    // A sprite the atlas does not hold is answered with nothing and no error.
    void LoadSpriteFromSpriteAtlas(std::string spriteName, std::string_view atlasName, SpriteCallback callback);
    void LoadSpriteFromUI(std::string spriteName, SpriteCallback callback);
    void LoadSpriteFromScene(std::string spriteName, SpriteCallback callback);
    void LoadSpriteFromRole(std::string spriteName, SpriteCallback callback);
    void LoadSpriteFromAdventure(std::string spriteName, SpriteCallback callback);
    void LoadSpriteFromBattle(std::string spriteName, SpriteCallback callback);

    void LoadTemplate(const std::string& path, TemplateCallback callback);
    [[nodiscard]] bool HasCachedTemplate(const std::string& path) const { return m_CachedTemplates.contains(path); }
    [[nodiscard]] Template GetCachedTemplate(const std::string& path) const;
    void RemoveCachedTemplate(const std::string& path, bool shouldUnloadUsedAssets);

    // Keyed by asset path.
    [[nodiscard]] const std::map<std::string, Atlas>& CachedSpriteAtlas() const { return m_CachedSpriteAtlas; }
    [[nodiscard]] const std::map<std::string, Template>& CachedTemplates() const { return m_CachedTemplates; }

private:
    void AnswerAtlas(const std::string& path, const Atlas& atlas, const std::string& error);
    void AnswerTemplate(const std::string& path, const Template& asset, const std::string& error);

    Framework::ResourceManager& m_Resources;
    std::map<std::string, Atlas> m_CachedSpriteAtlas;
    std::map<std::string, std::vector<AtlasCallback>> m_SpriteAtlasCallBacks;
    std::map<std::string, Template> m_CachedTemplates;
    std::map<std::string, std::vector<TemplateCallback>> m_TemplateCallbacks;
    // Load answers that arrive after destruction find this gone and do nothing.
    std::shared_ptr<ResourceCacheComponent*> m_Self;
};

}  // namespace Korvath
