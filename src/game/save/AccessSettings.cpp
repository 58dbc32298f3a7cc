#include "game/save/AccessSettings.h"

#include <algorithm>
#include <cstdlib>

namespace Korvath::AccessSettings {
namespace {

// A light vibration is a short tick whatever was asked: a third, at most 40 ms.
constexpr int LightMaxMs = 40;

int Nearest(int percent) {
    return *std::min_element(TextSizes.begin(), TextSizes.end(),
                             [percent](int a, int b) { return std::abs(a - percent) < std::abs(b - percent); });
}

}  // namespace

int TextSizePercent(const Framework::SettingManager& settings) { return Nearest(settings.GetInt(kTextSize, TextSizes[0])); }

void SetTextSizePercent(Framework::SettingManager& settings, int percent) { settings.SetInt(kTextSize, Nearest(percent)); }

bool ReducedMotion(const Framework::SettingManager& settings) { return settings.GetBool(kReducedMotion, false); }

void SetReducedMotion(Framework::SettingManager& settings, bool reduced) { settings.SetBool(kReducedMotion, reduced); }

Vibration GetVibration(const Framework::SettingManager& settings) {
    if (settings.GetBool(kVibrateOff, false)) return Vibration::Off;
    return settings.GetBool(kVibrationLight, false) ? Vibration::Light : Vibration::Full;
}

void SetVibration(Framework::SettingManager& settings, Vibration vibration) {
    settings.SetBool(kVibrateOff, vibration == Vibration::Off);
    if (vibration != Vibration::Off) settings.SetBool(kVibrationLight, vibration == Vibration::Light);
}

int VibrationMilliseconds(Vibration vibration, int milliseconds) {
    switch (vibration) {
        case Vibration::Off: return 0;
        case Vibration::Light: return std::min(std::max(milliseconds / 3, 1), LightMaxMs);
        case Vibration::Full: return milliseconds;
    }
    return milliseconds;
}

}  // namespace Korvath::AccessSettings
