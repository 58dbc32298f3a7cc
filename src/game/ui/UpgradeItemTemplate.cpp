/*
 * Loads the upgrade row template into the resource cache and builds initialised rows from it. Load
 * has to finish before Create is called, because Create reads only from the cache and never starts
 * a load itself. The two share no state but the cache, under the path from UpgradeItemPath.
 */
#include "game/ui/UpgradeItemTemplate.h"

#include "engine/core/Log.h"
#include "framework/template/TemplateInstantiator.h"
#include "framework/template/TemplateManager.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/GameEntry.h"
#include "game/ui/UpgradeItem.h"
#include "game/util/ResourceCacheComponent.h"

namespace Korvath::UpgradeItemTemplate {
namespace {

std::string UpgradeItemPath() { return AssetUtility::GetUIItemAssets(UpgradeItem::ItemTemplate); }

}  // namespace

bool IsCached() { return GameEntry::ResourceCache().HasCachedTemplate(UpgradeItemPath()); }

Engine::Routine Load() {
    if (IsCached()) co_return;
    // Shared with the answer, which may come after this routine was stopped.
    auto answered = std::make_shared<bool>(false);
    GameEntry::ResourceCache().LoadTemplate(UpgradeItemPath(), [answered](const std::string& path, const auto&, const std::string& error) {
        if (!error.empty()) Engine::Log::Error("Can not load UI item '{0}': {1}", path, error);
        *answered = true;
    });
    // The flag is set on failure too, so the wait ends either way. Callers learn of a failure from
    // IsCached or from a null Create.
    auto loaded = Engine::WaitUntil([answered] { return *answered; });
    co_await std::move(loaded);
}

std::unique_ptr<Engine::Node> Create() {
    const std::string path = UpgradeItemPath();
    const auto document = GameEntry::ResourceCache().GetCachedTemplate(path);
    if (document == nullptr) {
        Engine::Log::Error("UI item '{0}' is not loaded.", path);
        return nullptr;
    }
    Framework::TemplateResult result = Framework::TemplateInstantiator(GameEntry::Templates().Registry()).Instantiate(*document, path);
    UpgradeItem* item = result.Ok() ? result.root->GetComponent<UpgradeItem>() : nullptr;
    if (item == nullptr) {
        Engine::Log::Error("Can not make an upgrade row from '{0}': {1}", path, result.Ok() ? "no UpgradeItem" : result.ErrorText());
        return nullptr;
    }
    // OnInit reads the nodes bound while the template was instantiated, so it can't run earlier.
    item->OnInit();
    // The root is a member of result and not a local variable, so the unique_ptr needs an explicit
    // move.
    return std::move(result.root);
}

}  // namespace Korvath::UpgradeItemTemplate
