// The settings pop-up, opened from the gear of the resource bar: music and
// sound each switched on or off and set in tenths (by − and +, or by tapping or
// dragging along the bar), vibration off, light or full, the text size (100,
// 115 or 130 %), reduced motion, the language (English, Simplified or
// Traditional Chinese) switched at once for every text on screen and in the
// world, and the game's version. Every change is saved when it is made, through
// the same "Setting.…" keys the start-up reads back.
#pragma once

#include "game/ui/BaseAnimateForm.h"

#include "framework/localization/Language.h"
#include "game/save/AccessSettings.h"

namespace Korvath {

class SettingForm final : public BaseAnimateForm {
public:
    static constexpr float VolumeStep = 0.1f;

    // Fields (node paths): btnClose; musicToggle, musicDown, musicUp, musicBar,
    // musicFill and the same for sound; vibrationOff, vibrationLight,
    // vibrationFull; textSize100, textSize115, textSize130; motionToggle;
    // btnEnglish, btnChinese, btnChineseTraditional; txtVersion.
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    // What the buttons do, also for tests and the screens tool.
    void ToggleMusic();
    void ToggleSound();
    void StepMusicVolume(int steps);
    void StepSoundVolume(int steps);
    // A point along a volume bar, 0 at its left end and 1 at its right, in tenths.
    void SetMusicVolume(float fraction);
    void SetSoundVolume(float fraction);
    void ChooseVibration(AccessSettings::Vibration vibration);
    void ChooseTextSize(int percent);
    void ToggleReducedMotion();
    void ChooseLanguage(Framework::Language language);

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    void Refresh();

    Engine::NodeHandle m_MusicToggle, m_MusicDown, m_MusicUp, m_MusicBar, m_MusicFill;
    Engine::NodeHandle m_SoundToggle, m_SoundDown, m_SoundUp, m_SoundBar, m_SoundFill;
    Engine::NodeHandle m_VibrationOff, m_VibrationLight, m_VibrationFull;
    Engine::NodeHandle m_TextSize100, m_TextSize115, m_TextSize130, m_MotionToggle;
    Engine::NodeHandle m_BtnEnglish, m_BtnChinese, m_BtnChineseTraditional, m_TxtVersion;
};

}  // namespace Korvath
