/*
 * Finds a named sprite in an atlas and passes it to the caller's function, at once if the atlas is
 * in memory and otherwise from the load's success callback. Both paths end in Give, which warns
 * and skips the call when the name is unknown, so apply never receives a null sprite.
 */
#include "game/ui/UISprites.h"

#include "engine/app/EngineServices.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/GameEntry.h"

namespace Korvath::UISprites {
namespace {

void Give(const Engine::SpriteAtlas& atlas, Engine::Node& node, const std::string& atlasName, const std::string& spriteName,
          const Apply& apply) {
    auto sprite = atlas.GetSprite(spriteName);
    if (sprite == nullptr) {
        Engine::Log::Warning("Sprite '{0}' is not in the atlas '{1}'.", spriteName, atlasName);
        return;
    }
    apply(node, std::move(sprite));
}

}  // namespace

void Load(Engine::Node& node, const std::string& atlasName, const std::string& spriteName, Apply apply) {
    Engine::AssetManager& assets = GameEntry::Engine().Assets();
    const std::string assetName = AssetUtility::GetSpriteAltasAsset(atlasName);
    if (const Engine::AssetHandle loaded = assets.GetLoaded(assetName, Engine::AssetType::SpriteAtlas)) {
        Give(*loaded->Atlas(), node, atlasName, spriteName, apply);
        return;
    }
    Engine::LoadAssetCallbacks callbacks;
    // The callback can outlive Load's arguments, so it keeps copies of the names and of apply. The
    // node is held through a NodeHandle and looked up again on arrival, because it may have been
    // destroyed meanwhile.
    callbacks.onSuccess = [target = Engine::NodeHandle(&node), atlasName, spriteName, apply](const Engine::AssetHandle& asset, const std::any&) {
        if (Engine::Node* n = target.Get(); n != nullptr && asset->Atlas() != nullptr) Give(*asset->Atlas(), *n, atlasName, spriteName, apply);
    };
    assets.LoadAsset(assetName, Engine::AssetType::SpriteAtlas, 0, std::move(callbacks));
}

}  // namespace Korvath::UISprites
