/*
 * Loads a scene template through the cache, instantiates it under a role's node and hands the new
 * node to the caller, and takes such nodes away again.
 */
#include "game/modes/stealth/StealthProp.h"

#include "engine/core/Log.h"
#include "framework/template/TemplateInstantiator.h"
#include "framework/template/TemplateManager.h"
#include "game/entry/GameEntry.h"
#include "game/util/ResourceCacheComponent.h"

namespace Korvath::StealthProp {

void Load(const PropOwner& owner, Engine::Node& parent, const std::string& assetPath,
          std::function<void(Engine::Node&)> placed) {
    GameEntry::ResourceCache().LoadTemplate(
        assetPath, [token = owner.Token(), parent = parent.Handle(), placed = std::move(placed)](
                       const std::string& path, const ResourceCacheComponent::Template& document, const std::string& error) {
            // Checked before anything else: placed may capture the role, and an expired token
            // means the show that asked for the prop is over. The parent is kept as a handle
            // because its node may be gone by now.
            if (token.expired() || !parent) return;
            if (document == nullptr) {
                Engine::Log::Error("Can not load '{0}': {1}", path, error);
                return;
            }
            Framework::TemplateResult result =
                Framework::TemplateInstantiator(GameEntry::Templates().Registry()).Instantiate(*document, path);
            if (!result.Ok()) {
                Engine::Log::Error("Can not make '{0}': {1}", path, result.ErrorText());
                return;
            }
            placed(parent->AddChild(std::move(result.root)));
        });
}

// An empty handle is accepted, so a second call does nothing.
void Destroy(Engine::NodeHandle& prop) {
    if (Engine::Node* node = prop.Get()) node->Detach();
    prop = {};
}

}  // namespace Korvath::StealthProp
