/*
 * Looks up the UI form table row for a screen id and turns it into the asset name, group and flags
 * that the UI manager works with. Opening, finding and the loading check all begin with FindRow,
 * which gives null for a missing table as well as a missing row. Only OpenUIForm logs that case;
 * the queries simply answer null or false.
 */
#include "game/ui/UIExtension.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/ui/UIManager.h"
#include "game/data/DRUIForm.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/ui/GuiForm.h"

namespace Korvath::UIExtension {
namespace {

const DRUIForm* FindRow(UIFormId uiFormId) {
    const auto* table = GameEntry::DataTable().GetDataTable<DRUIForm>();
    return table == nullptr ? nullptr : table->GetDataRow(static_cast<int>(uiFormId));
}

}  // namespace

std::optional<int> OpenUIForm(Framework::UIManager& ui, UIFormId uiFormId, std::any userData) {
    const DRUIForm* row = FindRow(uiFormId);
    if (row == nullptr) {
        Engine::Log::Warning("Can not load UI form '{0}' from data table.", static_cast<int>(uiFormId));
        return std::nullopt;
    }
    const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
    // A single-instance form is refused while its first opening is still loading, not just once it
    // is open. This refusal is silent and gives the same empty result as a missing row, so callers
    // can't tell the two apart.
    if (!row->AllowMultiInstance() && (ui.IsLoadingUIForm(assetName) || ui.HasUIForm(assetName))) return std::nullopt;
    return ui.OpenUIForm(assetName, row->UIGroupName(), Constant::AssetPriority::UIFormAsset, row->PauseCoveredUIForm(),
                         std::move(userData), row->AllowMultiInstance());
}

// Relies on GetUIForm, so an open form whose logic is not a GuiForm counts as absent.
bool HasUIForm(const Framework::UIManager& ui, UIFormId uiFormId, const std::string& uiGroupName) {
    return GetUIForm(ui, uiFormId, uiGroupName) != nullptr;
}

bool IsLoadingUIForm(const Framework::UIManager& ui, UIFormId uiFormId) {
    const DRUIForm* row = FindRow(uiFormId);
    return row != nullptr && ui.IsLoadingUIForm(AssetUtility::GetUIFormAsset(row->AssetName()));
}

GuiForm* GetUIForm(const Framework::UIManager& ui, UIFormId uiFormId, const std::string& uiGroupName) {
    const DRUIForm* row = FindRow(uiFormId);
    if (row == nullptr) return nullptr;
    if (!uiGroupName.empty() && !ui.HasUIGroup(uiGroupName)) return nullptr;
    return dynamic_cast<GuiForm*>(ui.GetUIForm(AssetUtility::GetUIFormAsset(row->AssetName()), uiGroupName));
}

void CloseUIForm(Framework::UIManager& ui, const Framework::UIFormLogic& form) { ui.CloseUIForm(form); }

}  // namespace Korvath::UIExtension
