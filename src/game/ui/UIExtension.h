// Opens, finds and closes screens by their UIFormId through the UI form table:
// the row names the template (under "UIMain"), the UI group and whether a
// second instance may open. A missing row is a warning and opens nothing.
#pragma once

#include "game/ui/GuiForm.h"
#include "game/ui/UIFormId.h"

#include <any>
#include <optional>
#include <string>

namespace Korvath::Framework {
class UIManager;
class UIFormLogic;
}  // namespace Korvath::Framework

namespace Korvath {

namespace UIExtension {

// The serial id of the opening; nothing when the row is missing or a
// single-instance form is already open or loading.
std::optional<int> OpenUIForm(Framework::UIManager& ui, UIFormId uiFormId, std::any userData = {});
[[nodiscard]] bool HasUIForm(const Framework::UIManager& ui, UIFormId uiFormId, const std::string& uiGroupName = {});
[[nodiscard]] bool IsLoadingUIForm(const Framework::UIManager& ui, UIFormId uiFormId);
[[nodiscard]] GuiForm* GetUIForm(const Framework::UIManager& ui, UIFormId uiFormId, const std::string& uiGroupName = {});
void CloseUIForm(Framework::UIManager& ui, const Framework::UIFormLogic& form);

}  // namespace UIExtension
}  // namespace Korvath
