/*
 * Drives MobileSDKComponent over a desktop bridge that records outgoing calls, and checks both
 * directions: what the tested methods send to the native side, and what comes of the answers
 * posted back. The fixture ties a memory store, the settings and the component together and
 * collects the log's warnings. A test acts on the component, calls Update so that waiting answers
 * are delivered, then compares the recorded calls, the requester's answers or the warnings. The
 * parameterised tests repeat the reward-video path for three ad answers, and the last test runs it
 * inside a started application.
 */
#include "game/platform/MobileSDKComponent.h"

#include "../GameTestHost.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatformBridge.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/flow/GameBootstrap.h"
#include "game/entry/GameEntry.h"
#include "game/platform/CreatePlatformBridge.h"
#include "game/save/AccessSettings.h"
#include "game/save/SettingHelper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Korvath;
using Engine::BridgeCall;

namespace {

// A requester that writes down every answer it gets.
class RecordingSource final : public IAdSource {
public:
    void AdEvent(bool played, AdType adType) override { answers.emplace_back(played, adType); }
    std::vector<std::pair<bool, AdType>> answers;
};

class MobileSDK : public ::testing::Test {
protected:
    explicit MobileSDK(Engine::DesktopAdAnswer ads = Engine::DesktopAdAnswer::None)
        : m_Helper(m_Store), m_SDK(CreatePlatformBridge(Options(ads)), m_Settings) {
        m_Settings.SetBackend(&m_Helper);
        m_LogHandle = Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    // The listener captures this, so it has to go before the fixture does: a log line from a later
    // test would otherwise write into a dead object. The body runs before the members are
    // destroyed, so warnings is still alive here.
    ~MobileSDK() override { Engine::Log::RemoveListener(m_LogHandle); }

    static Engine::ApplicationOptions Options(Engine::DesktopAdAnswer ads) {
        Engine::ApplicationOptions options;
        options.ads = ads;
        return options;
    }
    // The cast is unchecked and holds only while CreatePlatformBridge gives a desktop bridge. The
    // reference sees later calls too, so a caller that wants a moment in time has to copy.
    [[nodiscard]] const std::vector<BridgeCall>& Calls() const {
        return static_cast<const Engine::DesktopPlatformBridge&>(m_SDK.Bridge()).Calls();
    }
    // The calls made by what runs inside it.
    std::vector<BridgeCall> CallsOf(const std::function<void()>& action) {
        // The count marks where the action's own calls begin: with two calls recorded and one more
        // made, the copy starts at index 2 and holds one. Begin is fetched only after the action,
        // because a growing vector may move its elements.
        const std::size_t before = Calls().size();
        action();
        return {Calls().begin() + static_cast<std::ptrdiff_t>(before), Calls().end()};
    }
    [[nodiscard]] std::vector<BridgeCall> AnalyticsCalls() const {
        std::vector<BridgeCall> events;
        for (const BridgeCall& c : Calls())
            if (c.method == "SendCustomEvent") events.push_back(c);
        return events;
    }

    // Declaration order is construction order: m_Helper is built on m_Store and m_SDK on
    // m_Settings, so each stands after what it needs and is destroyed before it.
    Engine::MemoryPreferenceStore m_Store;
    SettingHelper m_Helper;
    Framework::SettingManager m_Settings;
    MobileSDKComponent m_SDK;
    std::vector<std::string> warnings;

private:
    int m_LogHandle = 0;
};

BridgeCall Vibration(int milliseconds) { return {"vibrate", {milliseconds}}; }

}  // namespace

TEST_F(MobileSDK, StartsTheNativeSideOnItsFirstUpdateOnly) {
    EXPECT_TRUE(Calls().empty());
    m_SDK.Update();
    m_SDK.Update();
    // The full record after two updates is compared, so a repeat of either call on the second one
    // fails. The push text goes out as null, which is not the same argument as the empty text of
    // the first call.
    EXPECT_EQ(Calls(), (std::vector<BridgeCall>{{"OnSDKManagerCreated", {""}}, {"SetLocalizedPushMessageText", {nullptr}}}));
}

TEST_F(MobileSDK, OutboundCallsNameTheirNativeMethodAndArguments) {
    // Each case holds the complete list of calls expected, so an extra call fails as surely as a
    // wrong one. The score is above the 32-bit range and would show a narrowing, and the ad type
    // crosses as its enum number in text, "19".
    const std::vector<std::pair<std::function<void()>, std::vector<BridgeCall>>> cases = {
        {[&] { m_SDK.SubmitScore(9'876'543'210); }, {{"SubmitScore", {"9876543210"}}}},
        {[&] { m_SDK.ShowIntAd(); }, {{"ShowInterstitialAD", {}}}},
        {[&] { m_SDK.SendLevelMessage("3-2"); }, {{"GotCurrentLevel", {"3-2"}}}},
        {[&] { m_SDK.RefreshPushMessageText(); }, {{"SetLocalizedPushMessageText", {nullptr}}}},
        {[&] { m_SDK.SendCustomEvent("Custom", "{}"); }, {{"SendCustomEvent", {"Custom", "{}"}}}},
        {[&] { m_SDK.ShowRewardVideo(nullptr, AdType::ChallengeWinAd); }, {{"ShowRewardVideo", {"19"}}}},
        {[&] {
             m_SDK.ShowBanner();
             m_SDK.CloseBanner();
             m_SDK.JoinPushMessageText();
             m_SDK.SendEvent_Robber(1);
         },
         {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(CallsOf(cases[i].first), cases[i].second) << "case " << i;
}

TEST_F(MobileSDK, VibrationDurationsFollowTheirRules) {
    // Up to 1.0 the tested amounts give a fixed 100; above it the amount itself is the duration in
    // milliseconds, so 1.0 gives 100 but 1.2 gives 1. Ties go to the even neighbour, 2.5 to 2 and
    // 3.5 to 4. NaN takes the 100 as well, and amounts too large for an int end at INT_MAX, since
    // converting such a double directly is undefined in C++.
    const std::vector<std::pair<std::function<void()>, int>> cases = {
        {[&] { m_SDK.ShortVibrate(); }, 20},
        {[&] { m_SDK.LongVibrate(); }, 500},
        {[&] { m_SDK.Vibrate(0.5); }, 100},
        {[&] { m_SDK.Vibrate(1.0); }, 100},
        {[&] { m_SDK.Vibrate(2.5); }, 2},  // a half rounds to even
        {[&] { m_SDK.Vibrate(3.5); }, 4},
        {[&] { m_SDK.Vibrate(1.2); }, 1},
        {[&] { m_SDK.Vibrate(std::nan("")); }, 100},
        {[&] { m_SDK.Vibrate(1e30); }, INT_MAX},
        {[&] { m_SDK.Vibrate(std::numeric_limits<double>::infinity()); }, INT_MAX},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(CallsOf(cases[i].first), std::vector<BridgeCall>{Vibration(cases[i].second)}) << "case " << i;
}

TEST_F(MobileSDK, TheVibrateSettingSwitchesEveryVibrationOff) {
    // The key reads backwards: false lets the phone vibrate and true silences it.
    m_Settings.SetBool("Setting.Vibrate", false);
    EXPECT_EQ(CallsOf([&] { m_SDK.Vibrate(0.5); }), std::vector<BridgeCall>{Vibration(100)}) << "false: on";
    m_Settings.SetBool("Setting.Vibrate", true);
    EXPECT_TRUE(CallsOf([&] {
                    m_SDK.ShortVibrate();
                    m_SDK.Vibrate(2.5);
                    m_SDK.LongVibrate();
                }).empty());
    m_Settings.SetBool("Setting.Vibrate", false);
    EXPECT_EQ(CallsOf([&] { m_SDK.ShortVibrate(); }), std::vector<BridgeCall>{Vibration(20)}) << "switched back on";
}

TEST_F(MobileSDK, ALightVibrationIsAShortTickAndOldSavesVibrateFully) {
    EXPECT_EQ(AccessSettings::GetVibration(m_Settings), AccessSettings::Vibration::Full) << "a save from before the strength";
    AccessSettings::SetVibration(m_Settings, AccessSettings::Vibration::Light);
    // The default is the opposite of the expected value, so a key that was never written fails
    // too; the check for Off below works the same way.
    EXPECT_FALSE(m_Settings.GetBool("Setting.Vibrate", true)) << "light is on for the old key";
    // Light is not a plain scale. 20 becomes 6 and 100 becomes 33, a third rounded down, but 500
    // gives 40 instead of 166, and the 1 from 1.2 stays 1 where a third would leave 0.
    const std::vector<std::pair<std::function<void()>, int>> light = {
        {[&] { m_SDK.ShortVibrate(); }, 6},
        {[&] { m_SDK.Vibrate(0.5); }, 33},
        {[&] { m_SDK.LongVibrate(); }, 40},
        {[&] { m_SDK.Vibrate(1.2); }, 1},
    };
    for (std::size_t i = 0; i < light.size(); ++i)
        EXPECT_EQ(CallsOf(light[i].first), std::vector<BridgeCall>{Vibration(light[i].second)}) << "case " << i;
    AccessSettings::SetVibration(m_Settings, AccessSettings::Vibration::Off);
    EXPECT_TRUE(m_Settings.GetBool("Setting.Vibrate", false)) << "off is the old key's true";
    EXPECT_TRUE(CallsOf([&] { m_SDK.LongVibrate(); }).empty());
    // Only the old key is flipped here, as code that knows just the switch would do. Off must
    // therefore not erase the strength: Light comes back, not Full.
    m_Settings.SetBool("Setting.Vibrate", false);
    EXPECT_EQ(AccessSettings::GetVibration(m_Settings), AccessSettings::Vibration::Light) << "switched on again at the strength chosen";
}

// Every analytics event: its name, and its JSON text read back by a JSON parser
// with the members in their order, every value a text.
TEST_F(MobileSDK, AnalyticsEventsAreJsonObjectsOfTextsInOrder) {
    using Members = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        std::function<void()> send;
        std::string event;
        Members members;
    };
    // Parameter order is not always member order: SendEvent_PersonSwitchUpgrade(4, 2) sends type 2
    // and level 4, and SendEvent_HeroPractice(2, 3, 40) sends Tovu_TutorId 3 and level 2. Building
    // an arena sends its type as the number 2, while the level-up events send the name, Fireball.
    // Truth values go out as True and False with a capital.
    const std::vector<Case> cases = {
        {[&] { m_SDK.SendEvent_RewardAd(AdType::ClaimOfflineReward); }, "Tovu_AdSource", {{"Tovu_from", "ClaimOfflineReward"}}},
        {[&] { m_SDK.SendEvent_EnterGame(1); }, "Tovu_EnterGame", {{"Tovu_status", "1"}}},
        {[&] { m_SDK.SendEvent_Guide(4); }, "Tovu_Guide", {{"Tovu_status", "4"}}},
        {[&] { m_SDK.SendEvent_RecruitLevelup(1, 3); }, "Tovu_Recruit_LevelUp", {{"Tovu_scene", "1"}, {"Tovu_level", "3"}}},
        {[&] { m_SDK.SendEvent_ReceptionLevelup(1, 2, 7); },
         "Tovu_Reception_LevelUp",
         {{"Tovu_scene", "1"}, {"Tovu_num", "2"}, {"Tovu_level", "7"}}},
        {[&] { m_SDK.SendEvent_ArenaBuild(2, ArenaType::Fireball); }, "Tovu_Arena_Build", {{"Tovu_scene", "2"}, {"Tovu_type", "2"}}},
        {[&] { m_SDK.SendEvent_ArenaLevelup(2, ArenaType::Fireball, 5); },
         "Tovu_Arena_LevelUp",
         {{"Tovu_scene", "2"}, {"Tovu_level", "5"}, {"Tovu_type", "Fireball"}}},
        {[&] { m_SDK.SendEvent_ArenaAtt1Levelup(1, ArenaType::Dart, 6); },
         "Tovu_Arena_Tovu_att1_level",
         {{"Tovu_scene", "1"}, {"Tovu_type", "Dart"}, {"Tovu_att1_level", "6"}}},
        {[&] { m_SDK.SendEvent_ArenaAtt2Levelup(1, ArenaType::Double, 8); },
         "Tovu_Arena_Tovu_att2_level",
         {{"Tovu_scene", "1"}, {"Tovu_type", "Double"}, {"Tovu_att2_level", "8"}}},
        {[&] { m_SDK.SendEvent_PersonSwitch(3, 12); }, "Tovu_PersonSwitch", {{"Tovu_type", "3"}, {"Tovu_num", "12"}}},
        {[&] { m_SDK.SendEvent_PersonSwitchUpgrade(4, 2); }, "Tovu_PersonSwitchUpgrade", {{"Tovu_type", "2"}, {"Tovu_level", "4"}}},
        {[&] { m_SDK.SendEvent_Adventure(1, 3, true); },
         "Tovu_Adventure",
         {{"Tovu_status", "1"}, {"Tovu_num", "3"}, {"Tovu_Win", "True"}}},
        {[&] { m_SDK.SendEvent_Map(4); }, "Tovu_Map", {{"Tovu_mapid", "4"}}},
        {[&] { m_SDK.SendEvent_Treasure(1, 10); }, "Tovu_Treasure", {{"Tovu_scene", "1"}, {"Tovu_level", "10"}}},
        {[&] { m_SDK.SendEvent_Library(2, 9); }, "Tovu_Library", {{"Tovu_type", "2"}, {"Tovu_level", "9"}}},
        {[&] { m_SDK.SendEvent_Jade(5); }, "Tovu_Jade", {{"Tovu_type", "5"}}},
        {[&] { m_SDK.SendEvent_Offline(28'800); }, "Tovu_OfflineReward", {{"Tovu_time", "28800"}}},
        {[&] { m_SDK.SendEvent_TreasureClaim(1); }, "Tovu_TreasureClaim", {{"Tovu_type", "1"}}},
        {[&] { m_SDK.SendEvent_Task(17); }, "Tovu_Task", {{"Tovu_status", "17"}}},
        {[&] { m_SDK.SendEvent_HeroRecruit(3); }, "Tovu_HeroRecruit", {{"Tovu_TutorId", "3"}}},
        {[&] { m_SDK.SendEvent_HeroPractice(2, 3, 40); },
         "Tovu_HeroPractice",
         {{"Tovu_TutorId", "3"}, {"Tovu_level", "2"}, {"Tovu_BookId", "40"}}},
        {[&] { m_SDK.SendEvent_HeroLevelup(3, 11); }, "Tovu_HeroLevelUp", {{"Tovu_TutorId", "3"}, {"Tovu_level", "11"}}},
        {[&] { m_SDK.SendEvent_Battle(6, false, true, false, "lost in round 2"); },
         "Tovu_Battle",
         {{"Tovu_type", "6"}, {"Tovu_Win", "False"}, {"Tovu_AutoConfig", "True"}, {"Tovu_RemoveMask", "False"},
          {"Tovu_Result", "lost in round 2"}}},
        {[&] { m_SDK.SendEvent_BookGet(40); }, "Tovu_BookGet", {{"Tovu_book", "40"}}},
        {[&] { m_SDK.SendEvent_BookCombine(41); }, "Tovu_BookCombine", {{"Tovu_book", "41"}}},
        {[&] { m_SDK.SendEvent_Kick(2, 30, 1, true, false); },
         "Tovu_Kick",
         {{"Tovu_round", "2"}, {"Tovu_people", "30"}, {"Tovu_type", "1"}, {"Tovu_Win", "True"}, {"Tovu_master", "False"}}},
        {[&] { m_SDK.SendEvent_StoryTarget(-1); }, "Tovu_Story_Target", {{"Tovu_type", "-1"}}},
        {[&] { m_SDK.SendEvent_StoryTalk(5, true); }, "Tovu_Story_Talk", {{"Tovu_type", "5"}, {"Tovu_skip", "True"}}},
    };
    for (const Case& c : cases) {
        const std::vector<BridgeCall> calls = CallsOf(c.send);
        ASSERT_EQ(calls.size(), 1u) << c.event;
        ASSERT_EQ(calls[0].method, "SendCustomEvent");
        ASSERT_EQ(calls[0].arguments.size(), 2u);
        EXPECT_EQ(std::get<std::string>(calls[0].arguments[0]), c.event);
        // ordered_json keeps the members as they stand in the text; the plain json type sorts its
        // keys and would hide a wrong order.
        const auto json = nlohmann::ordered_json::parse(std::get<std::string>(calls[0].arguments[1]));
        ASSERT_TRUE(json.is_object()) << c.event;
        Members members;
        for (const auto& [key, value] : json.items()) {
            EXPECT_TRUE(value.is_string()) << c.event << "." << key;
            members.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
        }
        EXPECT_EQ(members, c.members) << c.event;
    }
    // Index 3 is the recruit level-up, the fourth case above; this works because the loop has made
    // sure that each case sends one event. A case added before it moves the index.
    EXPECT_EQ(std::get<std::string>(AnalyticsCalls()[3].arguments[1]), R"({"Tovu_scene":"1","Tovu_level":"3"})")
        << "the compact text the analytics side reads";
}

TEST_F(MobileSDK, AnalyticsTextsStayValidJsonWhateverTheyCarry) {
    // Quotes, a backslash, a newline, a tab and two control characters all have to be escaped in
    // JSON; the last three bytes are one valid UTF-8 character that must come through whole.
    // Parsing the text has to give back the same bytes.
    const std::string awkward = "say \"hi\" \\ back\nslash\ttab\x01\x1f end \xE6\xAD\xA6";
    m_SDK.SendEvent_Battle(1, true, false, false, awkward);
    m_SDK.SendEvent_Battle(1, true, false, false, "broken \xFF\xC3 bytes");
    m_SDK.SendEvent_ArenaLevelup(1, static_cast<ArenaType>(9), 1);
    m_SDK.SendEvent_RewardAd(static_cast<AdType>(42));
    const std::vector<BridgeCall> events = AnalyticsCalls();
    ASSERT_EQ(events.size(), 4u);
    const auto json = [&](std::size_t i) { return nlohmann::ordered_json::parse(std::get<std::string>(events[i].arguments[1])); };
    EXPECT_EQ(json(0)["Tovu_Result"], awkward);
    // The byte FF is never valid in UTF-8 and C3 lacks its second byte, so each becomes U+FFFD,
    // written EF BF BD, and the space after them survives.
    EXPECT_EQ(json(1)["Tovu_Result"], "broken \xEF\xBF\xBD\xEF\xBF\xBD bytes") << "bad bytes replaced, not thrown";
    EXPECT_EQ(json(2)["Tovu_type"], "9") << "a kind outside the enum by its number";
    EXPECT_EQ(json(3)["Tovu_from"], "42");
}

TEST_F(MobileSDK, ANonNumericBackgroundBonusIsIgnoredWithAWarning) {
    // Refused are text, an empty or blank value, trailing letters, a fraction, a doubled sign and
    // a number above the 32-bit range. Each gives exactly one warning and no exception, so a bad
    // message cannot stop the frame.
    for (const char* interval : {"abc", "", "12x", "1.5", "99999999999", "+-3", " "}) {
        warnings.clear();
        m_SDK.Bridge().PostCallback("BackgroundBonus", interval);
        EXPECT_NO_THROW(m_SDK.Update());
        EXPECT_EQ(warnings.size(), 1u) << "'" << interval << "'";
    }
    for (const char* interval : {"12", " 7 ", "-3", "+8", "0"}) {
        warnings.clear();
        m_SDK.Bridge().PostCallback("BackgroundBonus", interval);
        m_SDK.Update();
        EXPECT_TRUE(warnings.empty()) << "'" << interval << "'";
    }
}

// Until the player picks a text size, the screens follow the system's font
// scale, snapped to the nearest step; a picked size wins; a scale that is not
// a number is ignored with a warning.
TEST_F(MobileSDK, TheTextSizeFollowsTheSystemFontScaleUntilThePlayerPicksOne) {
    // The rows build on each other. 0.85 and 2.0 end at the steps 1.0 and 1.3, and 1.2 goes to
    // 1.15, which is 0.05 away, not to 1.3, which is 0.1 away. The last three are refused, -1
    // included although it is a number, and must leave the 1.15 of the row before in place.
    const struct {
        const char* scale;
        float shown;
        std::size_t warnings;
    } cases[] = {{"1.3", 1.3f, 0}, {"1.15", 1.15f, 0}, {"0.85", 1.0f, 0}, {"2.0", 1.3f, 0}, {"1.2", 1.15f, 0},
                 {"big", 1.15f, 1}, {"", 1.15f, 1}, {"-1", 1.15f, 1}};
    for (const auto& c : cases) {
        warnings.clear();
        m_SDK.Bridge().PostCallback("SystemFontScale", c.scale);
        m_SDK.Update();
        EXPECT_FLOAT_EQ(Engine::Text::SizeScale(), c.shown) << "'" << c.scale << "'";
        EXPECT_EQ(warnings.size(), c.warnings) << "'" << c.scale << "'";
    }
    // 100 percent is a scale of 1.0, different from both the 1.15 now shown and the 1.3 posted
    // next, so neither can pass for it.
    AccessSettings::SetTextSizePercent(m_Settings, 100);
    m_SDK.Bridge().PostCallback("SystemFontScale", "1.3");
    m_SDK.Update();
    EXPECT_FLOAT_EQ(Engine::Text::SizeScale(), 1.0f) << "the player's choice wins";
    // The scale belongs to the Text class as a whole, so it is put back for the tests that run
    // after this one in the same process.
    Engine::Text::SetSizeScale(1);
}

TEST_F(MobileSDK, AnswersWithNoRequesterDoNothing) {
    m_SDK.Update();
    m_SDK.OnRewardVideoCompleted("");
    m_SDK.OnVideoFailed("");
    m_SDK.OnVideoReady("");
    EXPECT_TRUE(AnalyticsCalls().empty());

    // A requester gone before the answer (its screen closed) is not called.
    auto source = std::make_shared<RecordingSource>();
    m_SDK.ShowRewardVideo(source, AdType::Windfall);
    // The test's only strong pointer is dropped. The component must not keep the requester alive,
    // or the completion below would still find it and send the reward event.
    source.reset();
    m_SDK.OnRewardVideoCompleted("");
    EXPECT_TRUE(AnalyticsCalls().empty());
}

namespace {

// The reward-video path as a player on a desktop gets it with --ads.
class RewardVideo : public MobileSDK, public ::testing::WithParamInterface<Engine::DesktopAdAnswer> {
protected:
    // GetParam is static in GoogleTest, so it can be used here while the base is still being
    // built.
    RewardVideo() : MobileSDK(GetParam()) {}
};

}  // namespace

TEST_P(RewardVideo, TheAnswerComesOnALaterFrameToTheRequester) {
    m_SDK.Update();
    auto source = std::make_shared<RecordingSource>();
    m_SDK.ShowRewardVideo(source, AdType::DoubleIncome);
    // The native side gets the ad type as its number, 0 for DoubleIncome, while the event below
    // carries the name.
    EXPECT_EQ(Calls().back(), (BridgeCall{"ShowRewardVideo", {"0"}}));
    EXPECT_TRUE(source->answers.empty()) << "never inside the request";
    for (int frame = 0; frame < 3; ++frame) m_SDK.Update();

    using Answers = std::vector<std::pair<bool, AdType>>;
    switch (GetParam()) {
        case Engine::DesktopAdAnswer::Succeed:
            EXPECT_EQ(source->answers, (Answers{{true, AdType::DoubleIncome}}));
            ASSERT_EQ(AnalyticsCalls().size(), 1u);
            EXPECT_EQ(AnalyticsCalls()[0], (BridgeCall{"SendCustomEvent", {"Tovu_AdSource", R"({"Tovu_from":"DoubleIncome"})"}}));
            break;
        case Engine::DesktopAdAnswer::Fail:
            EXPECT_EQ(source->answers, (Answers{{false, AdType::DoubleIncome}}));
            EXPECT_TRUE(AnalyticsCalls().empty());
            break;
        case Engine::DesktopAdAnswer::None:
            EXPECT_TRUE(source->answers.empty());
            EXPECT_TRUE(AnalyticsCalls().empty());
            break;
    }
}

// Two requests before the first answer: the last requester is answered once, for
// its own reason, however many answers come back; the first is not answered.
TEST_P(RewardVideo, ASecondRequestWhileOneIsPendingTakesTheAnswerOnce) {
    auto first = std::make_shared<RecordingSource>();
    auto second = std::make_shared<RecordingSource>();
    m_SDK.ShowRewardVideo(first, AdType::DoubleIncome);
    // Replaces the pending requester and its ad type together; keeping one of them from the first
    // request would show as a wrong answer below.
    m_SDK.ShowRewardVideo(second, AdType::FastRegister);
    for (int frame = 0; frame < 3; ++frame) m_SDK.Update();

    using Answers = std::vector<std::pair<bool, AdType>>;
    EXPECT_TRUE(first->answers.empty());
    switch (GetParam()) {
        case Engine::DesktopAdAnswer::Succeed:
            EXPECT_EQ(second->answers, (Answers{{true, AdType::FastRegister}}));
            EXPECT_EQ(AnalyticsCalls().size(), 1u) << "one reward, one event";
            break;
        case Engine::DesktopAdAnswer::Fail: EXPECT_EQ(second->answers, (Answers{{false, AdType::FastRegister}})); break;
        case Engine::DesktopAdAnswer::None: EXPECT_TRUE(second->answers.empty()); break;
    }

    // The request after an answer is a new one and is answered again.
    m_SDK.ShowRewardVideo(first, AdType::MoreRecruit);
    for (int frame = 0; frame < 2; ++frame) m_SDK.Update();
    EXPECT_EQ(first->answers.size(), GetParam() == Engine::DesktopAdAnswer::None ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Ads, RewardVideo,
                         ::testing::Values(Engine::DesktopAdAnswer::Succeed, Engine::DesktopAdAnswer::Fail,
                                           Engine::DesktopAdAnswer::None),
                         [](const auto& info) {
                             // GoogleTest adds the returned text to the test's name, as in
                             // Ads/RewardVideo.TheAnswerComesOnALaterFrameToTheRequester/Succeed,
                             // so it must be unique and made of letters, digits or underscores.
                             switch (info.param) {
                                 case Engine::DesktopAdAnswer::Succeed: return "Succeed";
                                 case Engine::DesktopAdAnswer::Fail: return "Fail";
                                 case Engine::DesktopAdAnswer::None: return "None";
                             }
                             return "Unknown";
                         });

// The component as the game runs it: made by the start-up from the command line's
// --ads, started by the frame loop, reached through the access point.
TEST(MobileSDKInTheGame, StartsOnceAndAnswersARewardVideoOnTheNextFrame) {
    // Declared outside the inner block, so the application and the game are gone before the folder
    // object is destroyed.
    const Testing::TempFolder folder("korvath-mobilesdk");
    Engine::ApplicationOptions options = Testing::GameTestHost::Options(folder.String(), Testing::TestAssets::Fixtures);
    options.ads = Engine::DesktopAdAnswer::Succeed;
    {
        Engine::Application app(options);
        ASSERT_EQ(app.Start(), 0);
        GameBootstrap game(app);
        for (int frame = 0; frame < 3; ++frame) app.Loop().Tick(Engine::Application::FrameSeconds);
        MobileSDKComponent& sdk = GameEntry::MobileSDK();
        const auto& calls = static_cast<const Engine::DesktopPlatformBridge&>(sdk.Bridge()).Calls();
        // Counts one call instead of comparing the list, since the running game may make other
        // calls.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), BridgeCall{"OnSDKManagerCreated", {""}}), 1);

        const auto source = std::make_shared<RecordingSource>();
        sdk.ShowRewardVideo(source, AdType::DoubleStudy);
        EXPECT_TRUE(source->answers.empty());
        // A single tick, stricter than the three frames of the tests above: the answer has to be
        // there on the very next one.
        app.Loop().Tick(Engine::Application::FrameSeconds);
        EXPECT_EQ(source->answers, (std::vector<std::pair<bool, AdType>>{{true, AdType::DoubleStudy}}));
    }
}
