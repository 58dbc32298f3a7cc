#include "FakeGameController.h"
#include "ScreenTestHost.h"

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/Constant.h"
#include "game/session/SoundExtension.h"
#include "game/session/IGameController.h"
#include "game/ui/SettingForm.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Korvath {
namespace {

// The settings screen opened from the resource bar's gear and played by taps.
class SettingFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SourceBarForm, static_cast<IGameController*>(&controller)));
        ASSERT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SourceBarForm); }));
        bar = &UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SourceBarForm)->GetNode();
        host.Tap(*bar->Find("Top/BtnSetting"));
        ASSERT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SettingForm); }));
        form = &UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SettingForm)->GetNode();
        const Engine::TweenAnimation* frameIn = Engine::TweenAnimation::Find(*form, "Frame_In");
        ASSERT_TRUE(host.FramesUntil([frameIn] { return frameIn->IsComplete(); }));
    }
    void Tap(const char* path) { host.Tap(*form->Find(path)); }
    std::string Label(const char* path) const { return form->Find(path)->GetComponentInChildren<Engine::Text>()->GetText(); }
    float Fill(const char* path) const { return form->Find(path)->GetComponent<Engine::Image>()->FillAmount(); }
    static bool Saved(std::string_view key) { return GameEntry::Setting().GetBool(key, false); }
    static float SavedFloat(std::string_view key) { return GameEntry::Setting().GetFloat(key, -1); }

    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
    Engine::Node* bar = nullptr;
    Engine::Node* form = nullptr;
};

TEST_F(SettingFormTest, SwitchesSaveAtOnceAndShowTheirState) {
    EXPECT_EQ(Label("Frame/Music/BtnToggle"), "On");
    Tap("Frame/Music/BtnToggle");
    EXPECT_TRUE(Saved(Constant::Setting::MusicMuted));
    EXPECT_EQ(Label("Frame/Music/BtnToggle"), "Off");

    Tap("Frame/Sound/BtnToggle");
    EXPECT_TRUE(Saved(Constant::Setting::SoundMuted));
    EXPECT_TRUE(Saved(Constant::Setting::UISoundMuted)) << "the screens' taps go quiet with the sounds";
    Tap("Frame/Sound/BtnToggle");
    EXPECT_FALSE(Saved(Constant::Setting::SoundMuted));
    EXPECT_FALSE(Saved(Constant::Setting::UISoundMuted));

    EXPECT_EQ(Label("Frame/Vibrate/BtnToggle"), "On");
    Tap("Frame/Vibrate/BtnToggle");
    EXPECT_TRUE(Saved(Constant::Setting::Vibrate)) << "the saved flag switches vibration off";
    EXPECT_EQ(Label("Frame/Vibrate/BtnToggle"), "Off");
}

TEST_F(SettingFormTest, VolumesMoveInTenthsAndStopAtSilenceAndFull) {
    SoundExtension::SetVolume("Music", 0.3f);
    for (int i = 0; i < 4; ++i) Tap("Frame/Music/BtnDown");
    EXPECT_EQ(SavedFloat(Constant::Setting::MusicVolume), 0.0f) << "three steps reach silence exactly, the fourth stays there";
    EXPECT_EQ(Fill("Frame/Music/Bar/Fill"), 0.0f);
    Tap("Frame/Music/BtnUp");
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::MusicVolume), 0.1f);

    Tap("Frame/Sound/BtnUp");
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::SoundVolume), 1.0f) << "already full";
    Tap("Frame/Sound/BtnDown");
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::SoundVolume), 0.9f);
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::UISoundVolume), 0.9f);
    EXPECT_FLOAT_EQ(Fill("Frame/Sound/Bar/Fill"), 0.9f);
}

TEST_F(SettingFormTest, ChoosingALanguageRelocalizesEveryOpenScreenAndIsSaved) {
    const auto barLabel = [this] { return bar->Find("Switches/BtnSwitch/Label")->GetComponent<Engine::Text>()->GetText(); };
    EXPECT_EQ(barLabel(), "Battle");
    Tap("Frame/Language/BtnChinese");
    EXPECT_EQ(GameEntry::Localization().GetLanguage(), Framework::Language::ChineseSimplified);
    EXPECT_EQ(barLabel(), "对战") << "the resource bar under the pop-up follows at once";
    EXPECT_EQ(Label("Frame/TitleBar"), "设置");
    EXPECT_EQ(Label("Frame/Music/BtnToggle"), "开");
    EXPECT_EQ(GameEntry::Setting().GetString(Constant::Setting::Language, ""), "zh-CN");

    Tap("Frame/Language/BtnEnglish");
    EXPECT_EQ(barLabel(), "Battle");
    EXPECT_EQ(GameEntry::Setting().GetString(Constant::Setting::Language, ""), "en");
}

TEST_F(SettingFormTest, ShowsTheBuildsVersionAndClosesWithTheBackKey) {
    EXPECT_EQ(Label("Frame/TxtVersion").rfind("Version ", 0), 0u);
    host.Input({.type = Engine::InputEventType::KeyDown, .key = Engine::Key::Back});
    ASSERT_TRUE(host.FramesUntil([] { return !UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SettingForm); }));
    EXPECT_TRUE(UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SourceBarForm)) << "only the top screen closes";
}

// The start reads the language back: the command line first, then the saved choice.
TEST(SettingLanguageAtStart, TheSavedChoiceWinsOverTheSystemAndLosesToTheCommandLine) {
    const Testing::TempFolder folder("korvath-setting-language");
    for (const auto& [commandLine, expected] : {std::pair{"", Framework::Language::ChineseSimplified}, std::pair{"en", Framework::Language::English}}) {
        SCOPED_TRACE(commandLine);
        Engine::ApplicationOptions options = Testing::GameTestHost::Options(folder.String());
        options.language = commandLine;
        Engine::Application app(options);
        ASSERT_EQ(app.Start(), 0);
        app.Services().Preferences().SetString(std::string(Constant::Setting::Language), "zh-CN");
        GameBootstrap game(app);
        EXPECT_EQ(GameEntry::Localization().GetLanguage(), expected);
    }
}

}  // namespace
}  // namespace Korvath

namespace Korvath {
namespace {

// Two presses of the back key while the screen is already closing, at any gap:
// the screen closes once, the bar stays, and nothing asks to close a screen that is gone.
TEST(SettingFormBackKey, ClosesOnceWhateverTheGapBetweenTwoPresses) {
    for (const int gap : {1, 2, 4, 7, 10, 20}) {
        SCOPED_TRACE("frames between the presses: " + std::to_string(gap));
        Testing::ScreenTestHost host;
        Testing::FakeGameController controller;
        std::vector<std::string> warnings;
        const int listener = Engine::Log::AddListener([&](Engine::LogLevel level, std::string_view line) {
            if (level >= Engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        ASSERT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SourceBarForm, static_cast<IGameController*>(&controller)));
        ASSERT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SourceBarForm); }));
        host.Tap(*UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SourceBarForm)->GetNode().Find("Top/BtnSetting"));
        ASSERT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SettingForm); }));
        const Engine::TweenAnimation* frameIn =
            Engine::TweenAnimation::Find(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SettingForm)->GetNode(), "Frame_In");
        ASSERT_TRUE(host.FramesUntil([frameIn] { return frameIn->IsComplete(); }));
        for (int press = 0; press < 2; ++press) {
            host.Input({.type = Engine::InputEventType::KeyDown, .key = Engine::Key::Back});
            host.Frames(1);
            host.Input({.type = Engine::InputEventType::KeyUp, .key = Engine::Key::Back});
            host.Frames(gap);
        }
        host.Frames(30);
        Engine::Log::RemoveListener(listener);
        EXPECT_FALSE(UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SettingForm));
        EXPECT_TRUE(UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SourceBarForm)) << "one press, one screen";
        for (const std::string& w : warnings) EXPECT_EQ(w.find("Can not find UI form"), std::string::npos) << w;
    }
}

}  // namespace
}  // namespace Korvath
