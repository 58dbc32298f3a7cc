/*
 * Maps the comfort settings between the saved keys and the values the game uses. A text size is
 * snapped to an offered step both when written and when read, so a stray saved number cannot reach
 * the text engine. Vibration is one choice kept in two flags, with the off flag read first.
 */
#include "game/save/AccessSettings.h"

#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Korvath::AccessSettings {
namespace {

namespace Key = Constant::Setting;

// A light vibration is a short tick whatever was asked: a third, at most 40 ms.
constexpr int LightMaxMs = 40;

// Picks the step with the smallest distance: 107 gives 100, 108 gives 115, and 200 gives 130.
int Nearest(int percent) {
    return *std::min_element(TextSizes.begin(), TextSizes.end(),
                             [percent](int a, int b) { return std::abs(a - percent) < std::abs(b - percent); });
}

}  // namespace

int TextSizePercent(const Framework::SettingManager& settings, float systemFontScale) {
    // A system scale of 1.1 becomes 110 and then 115, the nearest step.
    if (!settings.HasSetting(Key::TextSize)) return Nearest(static_cast<int>(std::lround(systemFontScale * 100)));
    return Nearest(settings.GetInt(Key::TextSize, TextSizes[0]));
}

void ApplyTextSize(const Framework::SettingManager& settings, float systemFontScale) {
    Engine::Text::SetSizeScale(static_cast<float>(TextSizePercent(settings, systemFontScale)) / 100.0f);
}

void SetTextSizePercent(Framework::SettingManager& settings, int percent) { settings.SetInt(Key::TextSize, Nearest(percent)); }

bool ReducedMotion(const Framework::SettingManager& settings) { return settings.GetBool(Key::ReducedMotion, false); }

void SetReducedMotion(Framework::SettingManager& settings, bool reduced) { settings.SetBool(Key::ReducedMotion, reduced); }

Vibration GetVibration(const Framework::SettingManager& settings) {
    if (settings.GetBool(Key::Vibrate, false)) return Vibration::Off;
    return settings.GetBool(Key::VibrationLight, false) ? Vibration::Light : Vibration::Full;
}

void SetVibration(Framework::SettingManager& settings, Vibration vibration) {
    settings.SetBool(Key::Vibrate, vibration == Vibration::Off);
    // Turning vibration off leaves the strength flag as it was; GetVibration does not look at it
    // while the off flag is set.
    if (vibration != Vibration::Off) settings.SetBool(Key::VibrationLight, vibration == Vibration::Light);
}

int VibrationMilliseconds(Vibration vibration, int milliseconds) {
    switch (vibration) {
        case Vibration::Off: return 0;
        // A request of 20 lasts 6 ms, and 500 gives 166, cut to 40. Below 3 the division yields 0,
        // which is lifted to 1 so that a tick is still felt as a request.
        case Vibration::Light: return std::min(std::max(milliseconds / 3, 1), LightMaxMs);
        case Vibration::Full: return milliseconds;
    }
    return milliseconds;
}

}  // namespace Korvath::AccessSettings
