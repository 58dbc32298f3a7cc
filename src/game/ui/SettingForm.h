// The settings pop-up, opened from the gear of the resource bar: music and
// sound each switched on or off and set louder or softer in tenths, vibration
// on or off, the language switched at once for every text on screen and in the
// world, and the game's version. Every change is saved when it is made, through
// the same "Setting.…" keys the start-up reads back.
#pragma once

#include "game/ui/BaseAnimateForm.h"

#include "framework/localization/Language.h"

namespace Korvath {

class SettingForm final : public BaseAnimateForm {
public:
    static constexpr float VolumeStep = 0.1f;

    // Fields: btnClose, musicToggle, musicDown, musicUp, musicFill, soundToggle,
    // soundDown, soundUp, soundFill, vibrateToggle, btnEnglish, btnChinese,
    // txtVersion (node paths).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    // What the buttons do, also for tests and the screens tool.
    void ToggleMusic();
    void ToggleSound();
    void StepMusicVolume(int steps);
    void StepSoundVolume(int steps);
    void ToggleVibration();
    void ChooseLanguage(Framework::Language language);

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    void Refresh();

    Engine::NodeHandle m_MusicToggle, m_MusicDown, m_MusicUp, m_MusicFill;
    Engine::NodeHandle m_SoundToggle, m_SoundDown, m_SoundUp, m_SoundFill;
    Engine::NodeHandle m_VibrateToggle, m_BtnEnglish, m_BtnChinese, m_TxtVersion;
};

}  // namespace Korvath
