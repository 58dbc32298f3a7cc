#include "game/ui/SettingForm.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/entity/EntityManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIManager.h"
#include "game/entry/BuildDataComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/SoundExtension.h"
#include "game/util/TemplateFields.h"
#include "game/ui/UISprites.h"
#include "game/util/LocalizationExtensions.h"
#include "game/util/Localize.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Korvath {
namespace {

// The sound settings cover the game's sounds and the screens' taps together.
constexpr const char* MusicGroup = "Music";
constexpr const char* SoundGroups[] = {"Sound", "UISound"};

Engine::Button* ButtonOf(const Engine::NodeHandle& node) { return node ? node->GetComponent<Engine::Button>() : nullptr; }

// Jade when on (or chosen), grey when off: the pressed look stays the darker jade.
void ShowLit(const Engine::NodeHandle& node, bool lit) {
    if (Engine::Node* target = node.Get())
        UISprites::Load(*target, UISprites::UIAtlas, lit ? "U_Button" : "U_ButtonGrey", [](Engine::Node& n, std::shared_ptr<const Engine::Sprite> sprite) {
            if (auto* image = n.GetComponent<Engine::Image>()) image->SetSprite(std::move(sprite));
        });
}

void ShowSwitch(const Engine::NodeHandle& node, bool on) {
    ShowLit(node, on);
    if (auto* label = node ? node->GetComponentInChildren<Engine::Text>() : nullptr)
        LocalizationExtensions::SetTerm(*label, on ? "UI.Setting.On" : "UI.Setting.Off");
}

void ShowVolume(const Engine::NodeHandle& fill, float volume) {
    if (auto* image = fill ? fill->GetComponent<Engine::Image>() : nullptr) image->SetFillAmount(volume);
}

// Tenths, so that ten presses reach silence exactly instead of a float's remainder.
float Stepped(float volume, int steps) {
    const float tenths = std::round(volume / SettingForm::VolumeStep) + static_cast<float>(steps);
    return std::clamp(tenths * SettingForm::VolumeStep, 0.0f, 1.0f);
}

}  // namespace

void SettingForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    BaseAnimateForm::Read(fields, context);
    const auto bind = [&](const char* key, Engine::NodeHandle& out) { TemplateFields::BindNode(fields, context, key, out); };
    bind("musicToggle", m_MusicToggle);
    bind("musicDown", m_MusicDown);
    bind("musicUp", m_MusicUp);
    bind("musicFill", m_MusicFill);
    bind("soundToggle", m_SoundToggle);
    bind("soundDown", m_SoundDown);
    bind("soundUp", m_SoundUp);
    bind("soundFill", m_SoundFill);
    bind("vibrateToggle", m_VibrateToggle);
    bind("btnEnglish", m_BtnEnglish);
    bind("btnChinese", m_BtnChinese);
    bind("txtVersion", m_TxtVersion);
}

void SettingForm::OnInit(const std::any& userData) {
    BaseAnimateForm::OnInit(userData);
    const auto wire = [this](const Engine::NodeHandle& node, auto action) {
        if (auto* button = ButtonOf(node)) Hold(button->OnClick().Add([this, action] {
            SoundExtension::PlaySound(Constant::Sound::ButtonTap);
            action(*this);
        }));
    };
    wire(m_MusicToggle, [](SettingForm& f) { f.ToggleMusic(); });
    wire(m_MusicDown, [](SettingForm& f) { f.StepMusicVolume(-1); });
    wire(m_MusicUp, [](SettingForm& f) { f.StepMusicVolume(1); });
    wire(m_SoundToggle, [](SettingForm& f) { f.ToggleSound(); });
    wire(m_SoundDown, [](SettingForm& f) { f.StepSoundVolume(-1); });
    wire(m_SoundUp, [](SettingForm& f) { f.StepSoundVolume(1); });
    wire(m_VibrateToggle, [](SettingForm& f) { f.ToggleVibration(); });
    wire(m_BtnEnglish, [](SettingForm& f) { f.ChooseLanguage(Framework::Language::English); });
    wire(m_BtnChinese, [](SettingForm& f) { f.ChooseLanguage(Framework::Language::ChineseSimplified); });
}

void SettingForm::OnOpen(const std::any& userData) {
    BaseAnimateForm::OnOpen(userData);
    if (auto* text = m_TxtVersion ? m_TxtVersion->GetComponent<Engine::Text>() : nullptr) {
        const auto& info = GameEntry::BuildData().BuildInfo();
        LocalizationExtensions::SetParameterValueString(*text, info ? info->GameVersion : std::string("?"));
    }
    Refresh();
    AnimateOpen();
}

void SettingForm::ToggleMusic() {
    SoundExtension::Mute(MusicGroup, !SoundExtension::IsMuted(MusicGroup));
    Refresh();
}

void SettingForm::ToggleSound() {
    const bool mute = !SoundExtension::IsMuted(SoundGroups[0]);
    for (const char* group : SoundGroups) SoundExtension::Mute(group, mute);
    Refresh();
}

void SettingForm::StepMusicVolume(int steps) {
    SoundExtension::SetVolume(MusicGroup, Stepped(SoundExtension::GetVolume(MusicGroup), steps));
    Refresh();
}

void SettingForm::StepSoundVolume(int steps) {
    const float volume = Stepped(SoundExtension::GetVolume(SoundGroups[0]), steps);
    for (const char* group : SoundGroups) SoundExtension::SetVolume(group, volume);
    Refresh();
}

void SettingForm::ToggleVibration() {
    // The saved flag says "vibration off", as the device bridge reads it.
    auto& settings = GameEntry::Setting();
    const std::string key(Constant::Setting::Vibrate);
    settings.SetBool(key, !settings.GetBool(key, false));
    Refresh();
}

void SettingForm::ChooseLanguage(Framework::Language language) {
    auto& localization = GameEntry::Localization();
    GameEntry::Setting().SetString(std::string(Constant::Setting::Language), std::string(Framework::LanguageCode(language)));
    if (localization.GetLanguage() != language) {
        localization.SetLanguage(language);
        // Every text bound to a term, on the screens and in the school, follows at once.
        Localize::ApplyAll(GameEntry::UI().Root());
        Localize::ApplyAll(GameEntry::Scene().Root());
        Localize::ApplyAll(GameEntry::Entity().Root());
    }
    Refresh();
}

void SettingForm::Refresh() {
    ShowSwitch(m_MusicToggle, !SoundExtension::IsMuted(MusicGroup));
    ShowVolume(m_MusicFill, SoundExtension::GetVolume(MusicGroup));
    ShowSwitch(m_SoundToggle, !SoundExtension::IsMuted(SoundGroups[0]));
    ShowVolume(m_SoundFill, SoundExtension::GetVolume(SoundGroups[0]));
    ShowSwitch(m_VibrateToggle, !GameEntry::Setting().GetBool(std::string(Constant::Setting::Vibrate), false));
    const Framework::Language language = GameEntry::Localization().GetLanguage();
    ShowLit(m_BtnEnglish, language == Framework::Language::English);
    ShowLit(m_BtnChinese, language == Framework::Language::ChineseSimplified);
}

}  // namespace Korvath
