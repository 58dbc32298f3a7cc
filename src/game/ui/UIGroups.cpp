/*
 * Sets the helper creator first, then adds the three groups with rising numbers, from 0 for Game
 * to 2 for Popup.
 */
#include "game/ui/UIGroups.h"

#include "framework/ui/UIManager.h"
#include "game/ui/GuiGroupHelper.h"

namespace Korvath::UIGroups {

void AddTo(Framework::UIManager& ui) {
    ui.SetUIGroupHelperCreator([](Engine::Node& node) -> Framework::UIGroupHelper& { return node.AddComponent<GuiGroupHelper>(); });
    ui.AddUIGroup(Game, 0);
    ui.AddUIGroup(Bar, 1);
    ui.AddUIGroup(Popup, 2);
}

}  // namespace Korvath::UIGroups
