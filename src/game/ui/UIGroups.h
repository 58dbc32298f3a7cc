// The game's UI groups, bottom to top: the mini-games' screens ("Game"), the
// resource bar ("Bar") and the pop-ups ("Popup"), each with a GuiGroupHelper
// giving it its sorting range.
#pragma once

namespace Korvath::Framework { class UIManager; }

namespace Korvath::UIGroups {

inline constexpr const char* Game = "Game";
inline constexpr const char* Bar = "Bar";
inline constexpr const char* Popup = "Popup";

void AddTo(Framework::UIManager& ui);

}  // namespace Korvath::UIGroups
