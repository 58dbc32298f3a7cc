// The player's comfort settings, read wherever they apply: the text size (100,
// 115 or 130 % of the authored sizes), reduced motion (no camera shake, no screen
// flashes, no large pops of the screens) and the strength of vibration. Their
// keys are in Constant::Setting.
//
// Vibration keeps the key older saves have: "Setting.Vibrate" true still means
// off. The strength of a vibration that is on is its own key, so a save written
// before it existed reads as full, as it vibrated then.
#pragma once

#include "framework/setting/SettingManager.h"
#include "game/entry/Constant.h"

#include <array>
#include <string_view>

namespace Korvath::AccessSettings {

inline constexpr std::array<int, 3> TextSizes{100, 115, 130};

enum class Vibration { Off, Light, Full };

// One of TextSizes; anything else saved reads as the nearest of them. Until the
// player chooses, the size follows the system's font scale (1 on a desktop;
// Android reports its own), snapped to the nearest step.
[[nodiscard]] int TextSizePercent(const Framework::SettingManager& settings, float systemFontScale = 1);
void SetTextSizePercent(Framework::SettingManager& settings, int percent);
// Sets every screen text's size from the setting (Engine::Text::SetSizeScale).
void ApplyTextSize(const Framework::SettingManager& settings, float systemFontScale = 1);

[[nodiscard]] bool ReducedMotion(const Framework::SettingManager& settings);
void SetReducedMotion(Framework::SettingManager& settings, bool reduced);

[[nodiscard]] Vibration GetVibration(const Framework::SettingManager& settings);
void SetVibration(Framework::SettingManager& settings, Vibration vibration);
// How long a vibration asked for `milliseconds` lasts at this strength (0: none).
[[nodiscard]] int VibrationMilliseconds(Vibration vibration, int milliseconds);

}  // namespace Korvath::AccessSettings
