/*
 * Plays the settings screen by simulated taps, drags and key presses in a headless game, then
 * checks what reached the saved settings, the labels and the running game. The fixture opens the
 * resource bar, taps its gear and waits for the settings screen, so a test body starts with both
 * screens open. Two tests stand outside it: one builds applications by hand to see which language
 * the start picks, the other needs a fresh host for each gap between key presses.
 */
#include "FakeGameController.h"
#include "ScreenTestHost.h"

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/Constant.h"
#include "game/session/SoundExtension.h"
#include "game/session/IGameController.h"
#include "game/save/AccessSettings.h"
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
    // A form opens over several frames, so each step waits for the one before: the gear can be
    // looked up once the bar exists, and the settings screen appears some frames after the tap. A
    // fatal failure here makes the test framework skip the body, so the bodies use bar and form
    // without null checks.
    void SetUp() override {
        ASSERT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SourceBarForm, static_cast<IGameController*>(&controller)));
        ASSERT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SourceBarForm); }));
        bar = &UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SourceBarForm)->GetNode();
        host.Tap(*bar->Find("Top/BtnSetting"));
        ASSERT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SettingForm); }));
        form = &UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SettingForm)->GetNode();
        // Waiting out the opening animation means taps and rectangles are taken from a frame at
        // rest.
        const Engine::TweenAnimation* frameIn = Engine::TweenAnimation::Find(*form, "Frame_In");
        ASSERT_TRUE(host.FramesUntil([frameIn] { return frameIn->IsComplete(); }));
    }
    void Tap(const char* path) { host.Tap(*form->Find(path)); }
    // Takes the text on the node or below it, so a button or the title bar can be named without
    // its text child.
    std::string Label(const char* path) const { return form->Find(path)->GetComponentInChildren<Engine::Text>()->GetText(); }
    float Fill(const char* path) const { return form->Find(path)->GetComponent<Engine::Image>()->FillAmount(); }
    // An unsaved key reads as false, so true proves a write, while false also fits a key that was
    // never set.
    static bool Saved(std::string_view key) { return GameEntry::Setting().GetBool(key, false); }
    // Jade (chosen) rather than grey.
    bool Lit(const char* path) const {
        // The state is read from the sprite's name, so renaming that artwork changes the answer;
        // an image without a sprite counts as not lit.
        const auto& sprite = form->Find(path)->GetComponent<Engine::Image>()->GetSprite();
        return sprite != nullptr && sprite->name == "U_Button";
    }
    // -1 lies outside the volume range of 0 to 1, so a volume that was never saved cannot pass for
    // silence.
    static float SavedFloat(std::string_view key) { return GameEntry::Setting().GetFloat(key, -1); }

    // Declared first, so the headless game exists before the controller is built and is torn down
    // after it.
    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
    Engine::Node* bar = nullptr;
    Engine::Node* form = nullptr;
};

// The music and sound keys store muted while the label shows on, so the two are opposites:
// MusicMuted true goes with "Off". Reduced motion is stored the plain way, true with "On".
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

    EXPECT_TRUE(Lit("Frame/Vibrate/BtnFull")) << "vibration is full until chosen otherwise";
    Tap("Frame/Vibrate/BtnOff");
    EXPECT_TRUE(Saved(Constant::Setting::Vibrate)) << "the saved flag switches vibration off";
    EXPECT_TRUE(Lit("Frame/Vibrate/BtnOff"));
    EXPECT_FALSE(Lit("Frame/Vibrate/BtnFull"));
    // A cleared flag says no more than that vibration is not off; how strong it is has to be read
    // through AccessSettings.
    Tap("Frame/Vibrate/BtnLight");
    EXPECT_FALSE(Saved(Constant::Setting::Vibrate));
    EXPECT_EQ(AccessSettings::GetVibration(GameEntry::Setting()), AccessSettings::Vibration::Light);

    EXPECT_EQ(Label("Frame/Motion/BtnToggle"), "Off");
    Tap("Frame/Motion/BtnToggle");
    EXPECT_TRUE(Saved(Constant::Setting::ReducedMotion));
    EXPECT_EQ(Label("Frame/Motion/BtnToggle"), "On");
}

// The text scale is static and shared by the whole process, so the sequence ends on 100 and leaves
// it at 1 for the tests that follow.
TEST_F(SettingFormTest, TheTextSizeIsSavedAndEveryScreenTextGrowsAtOnce) {
    EXPECT_TRUE(Lit("Frame/TextSize/Btn100"));
    const Engine::Text& title = *form->Find("Frame/TitleBar/TxtTitle")->GetComponent<Engine::Text>();
    const float authored = title.ShownFontSize();
    for (const auto& [button, percent] : {std::pair{"Frame/TextSize/Btn130", 130}, std::pair{"Frame/TextSize/Btn115", 115},
                                          std::pair{"Frame/TextSize/Btn100", 100}}) {
        Tap(button);
        EXPECT_EQ(GameEntry::Setting().GetInt(Constant::Setting::TextSize, 0), percent);
        EXPECT_TRUE(Lit(button));
        EXPECT_FLOAT_EQ(Engine::Text::SizeScale(), static_cast<float>(percent) / 100);
        // Asks for half of the chosen growth, not the full amount: at 130 the size must exceed
        // 1.15 times the authored one, at 115 1.075 times, less 0.01. At 100 that allowance lets
        // an unchanged size pass the strict comparison.
        EXPECT_GT(title.ShownFontSize(), authored * (1 + (static_cast<float>(percent) / 100 - 1) / 2) - 0.01f) << percent;
    }
}

// The volume bars take a tap anywhere along them, and a drag, in tenths.
TEST_F(SettingFormTest, TheVolumeBarsFollowATapAndADrag) {
    const Engine::Node& bar = *form->Find("Frame/Music/Bar");
    const Engine::Rect& r = bar.GetComponent<Engine::RectTransform>()->GetRect();
    const Engine::Affine2D toCanvas = Engine::Canvas::ToCanvasSpace(bar);
    // Turns a fraction of the bar's width into a point at half its height. The rectangle is local
    // to the bar, so it needs toCanvas before it can serve as a touch position.
    const auto along = [&](float fraction) { return toCanvas.Apply({r.x + r.width * fraction, r.y + r.height / 2}); };
    host.TapAt(along(0.2f));
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::MusicVolume), 0.2f);
    EXPECT_FLOAT_EQ(Fill("Frame/Music/Bar/Track/Fill"), 0.2f);
    host.Press(along(0.3f));
    host.Frames();
    // Six moves, from 0.3 to 0.8, with a frame after each. The limit is 0.81 because adding 0.1f
    // repeatedly can land slightly above 0.8, which would drop the last move.
    for (float f = 0.3f; f <= 0.81f; f += 0.1f) {
        host.Input({.type = Engine::InputEventType::TouchMoved, .fingerId = 1, .position = along(f)});
        host.Frames();
    }
    host.Release(along(0.8f));
    host.Frames();
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::MusicVolume), 0.8f) << "dragged to four fifths";
    host.TapAt(along(1.0f));
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::MusicVolume), 1.0f) << "the right end is full";
    // Two units in from the left edge must settle on exactly a tenth step, here 0, and four units
    // above the lower edge must still hit the bar.
    host.TapAt(toCanvas.Apply({r.x + 2, r.y + 4}));
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::MusicVolume), 0.0f) << "the left end, even low on the bar, is silence";
    Tap("Frame/Sound/Bar");
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::SoundVolume), 0.5f);
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::UISoundVolume), 0.5f);
}

TEST_F(SettingFormTest, VolumesMoveInTenthsAndStopAtSilenceAndFull) {
    // Set from outside the open screen, so the buttons must step from the current volume and not
    // from one remembered at opening: 0.3, 0.2, 0.1, 0, then 0 again.
    SoundExtension::SetVolume("Music", 0.3f);
    for (int i = 0; i < 4; ++i) Tap("Frame/Music/BtnDown");
    // Compared exactly, because subtracting 0.1f repeatedly can leave a tiny remainder that is not
    // silence.
    EXPECT_EQ(SavedFloat(Constant::Setting::MusicVolume), 0.0f) << "three steps reach silence exactly, the fourth stays there";
    EXPECT_EQ(Fill("Frame/Music/Bar/Track/Fill"), 0.0f);
    Tap("Frame/Music/BtnUp");
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::MusicVolume), 0.1f);

    Tap("Frame/Sound/BtnUp");
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::SoundVolume), 1.0f) << "already full";
    Tap("Frame/Sound/BtnDown");
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::SoundVolume), 0.9f);
    EXPECT_FLOAT_EQ(SavedFloat(Constant::Setting::UISoundVolume), 0.9f);
    EXPECT_FLOAT_EQ(Fill("Frame/Sound/Bar/Track/Fill"), 0.9f);
}

TEST_F(SettingFormTest, ChoosingALanguageRelocalizesEveryOpenScreenAndIsSaved) {
    // Read without stepping a frame, unlike barCoins: translated labels are expected right after
    // the tap, amounts after the next event delivery.
    const auto barLabel = [this] { return bar->Find("Switches/BtnSwitch/Label")->GetComponent<Engine::Text>()->GetText(); };
    const auto barCoins = [this] {
        host.Frames();  // the bar hears of the change with the frame's events
        return bar->Find("Top/Coin/TxtCoin")->GetComponent<Engine::Text>()->GetText();
    };
    Testing::FakeGameController::SetCoins(123456);
    // Amounts are cut, not rounded: 123456 is 123.456 thousand and shows 123.4k, where rounding
    // would give 123.5k. The Chinese unit is ten thousand, so the same sum is 12.3456 and shows
    // 12.34.
    EXPECT_EQ(barCoins(), "123.4k");
    EXPECT_EQ(barLabel(), "Battle");
    Tap("Frame/Language/BtnChinese");
    EXPECT_EQ(GameEntry::Localization().GetLanguage(), Framework::Language::ChineseSimplified);
    EXPECT_EQ(barLabel(), "对战") << "the resource bar under the pop-up follows at once";
    EXPECT_EQ(Label("Frame/TitleBar"), "设置");
    EXPECT_EQ(Label("Frame/Music/BtnToggle"), "开");
    EXPECT_EQ(GameEntry::Setting().GetString(Constant::Setting::Language, ""), "zh-CN");
    EXPECT_EQ(barCoins(), "12.34万") << "amounts are written the new language's way at once";

    Tap("Frame/Language/BtnChineseTraditional");
    EXPECT_EQ(GameEntry::Localization().GetLanguage(), Framework::Language::ChineseTraditional);
    EXPECT_EQ(barLabel(), "對戰");
    EXPECT_EQ(Label("Frame/TitleBar"), "設定");
    EXPECT_EQ(GameEntry::Setting().GetString(Constant::Setting::Language, ""), "zh-TW");
    EXPECT_EQ(barCoins(), "12.34萬");

    Tap("Frame/Language/BtnEnglish");
    EXPECT_EQ(barLabel(), "Battle");
    EXPECT_EQ(GameEntry::Setting().GetString(Constant::Setting::Language, ""), "en");
}

TEST_F(SettingFormTest, ShowsTheBuildsVersionAndClosesWithTheBackKey) {
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix
    // and leaves the version number free.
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
        // Must be stored before GameBootstrap is built, since the language is expected to be
        // settled by the end of its construction. With zh-CN stored, "en" on the command line
        // still gives English.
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
    // The gaps place the second press at different points of the closing or after it, and a fresh
    // host keeps one round's screens out of the next.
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
        // The key is held for one frame and then released, so the presses lie gap + 1 frames
        // apart: 2 at the shortest, 21 at the longest.
        for (int press = 0; press < 2; ++press) {
            host.Input({.type = Engine::InputEventType::KeyDown, .key = Engine::Key::Back});
            host.Frames(1);
            host.Input({.type = Engine::InputEventType::KeyUp, .key = Engine::Key::Back});
            host.Frames(gap);
        }
        // Lets a close that is still under way finish while the listener can still catch a late
        // warning.
        host.Frames(30);
        // The listener writes into warnings by reference, and warnings is destroyed before host.
        // Removing it here keeps teardown messages from reaching a dead vector.
        Engine::Log::RemoveListener(listener);
        EXPECT_FALSE(UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SettingForm));
        EXPECT_TRUE(UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SourceBarForm)) << "one press, one screen";
        for (const std::string& w : warnings) EXPECT_EQ(w.find("Can not find UI form"), std::string::npos) << w;
    }
}

}  // namespace
}  // namespace Korvath
