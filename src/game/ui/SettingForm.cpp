#include "game/ui/SettingForm.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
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
#include "game/platform/MobileSDKComponent.h"
#include "game/session/SoundExtension.h"
#include "game/session/events/LanguageChangedEventArgs.h"
#include "framework/event/EventManager.h"
#include "game/util/TemplateFields.h"
#include "game/ui/UISprites.h"
#include "game/util/LocalizationExtensions.h"
#include "game/util/Localize.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace Korvath {
namespace {

// The sound settings cover the game's sounds and the screens' taps together.
constexpr const char* MusicGroup = "Music";
// The first group speaks for both: its mute state and volume are the ones read, and the result is
// written to each group, which brings them back in step if they ever differ.
constexpr const char* SoundGroups[] = {"Sound", "UISound"};

// Null for an unbound node as well as for a node without a button, so callers need one check.
Engine::Button* ButtonOf(const Engine::NodeHandle& node) { return node ? node->GetComponent<Engine::Button>() : nullptr; }

// Jade when on (or chosen), grey when off: the pressed look stays the darker jade.
void ShowLit(const Engine::NodeHandle& node, bool lit) {
    // The sprite comes through a callback that looks the image up on the node it is given, so
    // nothing from this call has to stay alive for it.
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
    // A volume runs from 0 to 1 and serves directly as the fill: 0.7 fills seven tenths of the
    // bar.
    if (auto* image = fill ? fill->GetComponent<Engine::Image>() : nullptr) image->SetFillAmount(volume);
}

// Tenths, so that ten presses reach silence exactly instead of a float's remainder.
float Stepped(float volume, int steps) {
    // Rounding first puts a volume that lies between steps back on the grid: 0.72 is 7 tenths, and
    // one step up gives 8 tenths, 0.8.
    const float tenths = std::round(volume / SettingForm::VolumeStep) + static_cast<float>(steps);
    // At full volume another step up makes 11 tenths, which the clamp brings back to 1; a step
    // down from 0 stays at 0.
    return std::clamp(tenths * SettingForm::VolumeStep, 0.0f, 1.0f);
}

// A volume bar that takes a tap or a drag along it: the finger's place, from the
// bar's left end to its right, is the volume, in tenths.
class VolumeBar final : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IDragHandler {
public:
    explicit VolumeBar(std::function<void(float)> set) : m_Set(std::move(set)) {}
    void OnPointerDown(const Engine::PointerEventData& data) override { Follow(data); }
    void OnBeginDrag(const Engine::PointerEventData& data) override { Follow(data); }
    void OnDrag(const Engine::PointerEventData& data) override { Follow(data); }
    void OnEndDrag(const Engine::PointerEventData& data) override { Follow(data); }

private:
    void Follow(const Engine::PointerEventData& data) {
        const auto* rect = GetNode().GetComponent<Engine::RectTransform>();
        if (rect == nullptr) return;
        const Engine::Rect& r = rect->GetRect();
        const Engine::Affine2D toCanvas = Engine::Canvas::ToCanvasSpace(GetNode());
        const float left = toCanvas.Apply({r.x, r.y}).x, right = toCanvas.Apply({r.x + r.width, r.y}).x;
        if (right <= left) return;
        const float fraction = std::clamp((data.position.x - left) / (right - left), 0.0f, 1.0f);
        const float tenths = std::round(fraction / SettingForm::VolumeStep) * SettingForm::VolumeStep;
        if (tenths == m_Last) return;
        m_Last = tenths;
        m_Set(tenths);
    }

    std::function<void(float)> m_Set;
    float m_Last = -1;
};

}  // namespace

void SettingForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    BaseAnimateForm::Read(fields, context);
    const auto bind = [&](const char* key, Engine::NodeHandle& out) { TemplateFields::BindNode(fields, context, key, out); };
    bind("musicToggle", m_MusicToggle);
    bind("musicDown", m_MusicDown);
    bind("musicUp", m_MusicUp);
    bind("musicBar", m_MusicBar);
    bind("musicFill", m_MusicFill);
    bind("soundToggle", m_SoundToggle);
    bind("soundDown", m_SoundDown);
    bind("soundUp", m_SoundUp);
    bind("soundBar", m_SoundBar);
    bind("soundFill", m_SoundFill);
    bind("vibrationOff", m_VibrationOff);
    bind("vibrationLight", m_VibrationLight);
    bind("vibrationFull", m_VibrationFull);
    bind("textSize100", m_TextSize100);
    bind("textSize115", m_TextSize115);
    bind("textSize130", m_TextSize130);
    bind("motionToggle", m_MotionToggle);
    bind("btnEnglish", m_BtnEnglish);
    bind("btnChinese", m_BtnChinese);
    bind("btnChineseTraditional", m_BtnChineseTraditional);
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
    using AccessSettings::Vibration;
    wire(m_VibrationOff, [](SettingForm& f) { f.ChooseVibration(Vibration::Off); });
    wire(m_VibrationLight, [](SettingForm& f) { f.ChooseVibration(Vibration::Light); });
    wire(m_VibrationFull, [](SettingForm& f) { f.ChooseVibration(Vibration::Full); });
    wire(m_TextSize100, [](SettingForm& f) { f.ChooseTextSize(100); });
    wire(m_TextSize115, [](SettingForm& f) { f.ChooseTextSize(115); });
    wire(m_TextSize130, [](SettingForm& f) { f.ChooseTextSize(130); });
    wire(m_MotionToggle, [](SettingForm& f) { f.ToggleReducedMotion(); });
    wire(m_BtnEnglish, [](SettingForm& f) { f.ChooseLanguage(Framework::Language::English); });
    wire(m_BtnChinese, [](SettingForm& f) { f.ChooseLanguage(Framework::Language::ChineseSimplified); });
    wire(m_BtnChineseTraditional, [](SettingForm& f) { f.ChooseLanguage(Framework::Language::ChineseTraditional); });
    if (Engine::Node* bar = m_MusicBar.Get()) bar->AddComponent<VolumeBar>([this](float v) { SetMusicVolume(v); });
    if (Engine::Node* bar = m_SoundBar.Get()) bar->AddComponent<VolumeBar>([this](float v) { SetSoundVolume(v); });
}

void SettingForm::OnOpen(const std::any& userData) {
    BaseAnimateForm::OnOpen(userData);
    if (auto* text = m_TxtVersion ? m_TxtVersion->GetComponent<Engine::Text>() : nullptr) {
        // Build information may be absent; the version then reads "?".
        const auto& info = GameEntry::BuildData().BuildInfo();
        LocalizationExtensions::SetParameterValueString(*text, info ? info->GameVersion : std::string("?"));
    }
    // The controls take their current state before the opening animation starts.
    Refresh();
    AnimateOpen();
}

void SettingForm::ToggleMusic() {
    SoundExtension::Mute(MusicGroup, !SoundExtension::IsMuted(MusicGroup));
    Refresh();
}

void SettingForm::ToggleSound() {
    // The new state is worked out once and given to both groups. Flipping each group by itself
    // would keep them apart if they had come to differ.
    const bool mute = !SoundExtension::IsMuted(SoundGroups[0]);
    for (const char* group : SoundGroups) SoundExtension::Mute(group, mute);
    Refresh();
}

void SettingForm::StepMusicVolume(int steps) {
    SoundExtension::SetVolume(MusicGroup, Stepped(SoundExtension::GetVolume(MusicGroup), steps));
    Refresh();
}

void SettingForm::StepSoundVolume(int steps) {
    // Computed once from the first group for the same reason: stepping each from its own volume
    // would carry a difference along.
    const float volume = Stepped(SoundExtension::GetVolume(SoundGroups[0]), steps);
    for (const char* group : SoundGroups) SoundExtension::SetVolume(group, volume);
    Refresh();
}

void SettingForm::SetMusicVolume(float fraction) {
    SoundExtension::SetVolume(MusicGroup, Stepped(fraction, 0));
    Refresh();
}

void SettingForm::SetSoundVolume(float fraction) {
    for (const char* group : SoundGroups) SoundExtension::SetVolume(group, Stepped(fraction, 0));
    Refresh();
}

void SettingForm::ChooseVibration(AccessSettings::Vibration vibration) {
    AccessSettings::SetVibration(GameEntry::Setting(), vibration);
    Refresh();
}

void SettingForm::ChooseTextSize(int percent) {
    AccessSettings::SetTextSizePercent(GameEntry::Setting(), percent);
    AccessSettings::ApplyTextSize(GameEntry::Setting(), GameEntry::MobileSDK().SystemFontScale());
    Refresh();
}

void SettingForm::ToggleReducedMotion() {
    AccessSettings::SetReducedMotion(GameEntry::Setting(), !AccessSettings::ReducedMotion(GameEntry::Setting()));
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
        GameEntry::Event().Fire(LanguageChangedEventArgs::Fill());
    }
    Refresh();
}

void SettingForm::Refresh() {
    ShowSwitch(m_MusicToggle, !SoundExtension::IsMuted(MusicGroup));
    ShowVolume(m_MusicFill, SoundExtension::GetVolume(MusicGroup));
    ShowSwitch(m_SoundToggle, !SoundExtension::IsMuted(SoundGroups[0]));
    ShowVolume(m_SoundFill, SoundExtension::GetVolume(SoundGroups[0]));
    const auto& settings = GameEntry::Setting();
    const AccessSettings::Vibration vibration = AccessSettings::GetVibration(settings);
    ShowLit(m_VibrationOff, vibration == AccessSettings::Vibration::Off);
    ShowLit(m_VibrationLight, vibration == AccessSettings::Vibration::Light);
    ShowLit(m_VibrationFull, vibration == AccessSettings::Vibration::Full);
    const int size = AccessSettings::TextSizePercent(settings, GameEntry::MobileSDK().SystemFontScale());
    ShowLit(m_TextSize100, size == 100);
    ShowLit(m_TextSize115, size == 115);
    ShowLit(m_TextSize130, size == 130);
    ShowSwitch(m_MotionToggle, AccessSettings::ReducedMotion(settings));
    const Framework::Language language = GameEntry::Localization().GetLanguage();
    ShowLit(m_BtnEnglish, language == Framework::Language::English);
    ShowLit(m_BtnChinese, language == Framework::Language::ChineseSimplified);
    ShowLit(m_BtnChineseTraditional, language == Framework::Language::ChineseTraditional);
}

}  // namespace Korvath
