// The game's only line to the native side of the app (advertising, analytics,
// vibration; Android's activity, or the desktop stand-in). It starts the native
// side on its first update, delivers the native callbacks once a frame, and
// offers the outbound operations to game features.
//
// Reward videos: ShowRewardVideo remembers the requester and the reason, and the
// first answer (watched or failed) goes to the requester remembered then, which
// is the latest one. The requester is held weakly: a screen closed before the
// answer is simply not told. An answer settles the request, so a second answer
// for the same request (a repeated callback, two answers to two quick requests)
// can never grant a reward twice.
//
// Vibration follows the player's setting (AccessSettings): off, light (a short
// tick) or full (the time asked). Analytics events are JSON objects whose values are all texts,
// members in a fixed order.
#pragma once

#include "engine/platform/PlatformBridge.h"
#include "framework/setting/SettingManager.h"
#include "game/platform/AdType.h"
#include "game/platform/IAdSource.h"
#include "game/data/ArenaType.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace Korvath {

class MobileSDKComponent {
public:
    MobileSDKComponent(std::unique_ptr<Engine::PlatformBridge> bridge, const Framework::SettingManager& settings);
    // The bridge's callback handlers hold this component.
    MobileSDKComponent(const MobileSDKComponent&) = delete;
    MobileSDKComponent& operator=(const MobileSDKComponent&) = delete;

    [[nodiscard]] Engine::PlatformBridge& Bridge() const { return *m_Bridge; }
    // The first call starts the native side; every call runs the callbacks the
    // native side posted since the last frame.
    void Update();

    void InitAndroidSDK();
    void RefreshPushMessageText();
    void SubmitScore(std::int64_t score);
    void ShowRewardVideo(const std::shared_ptr<IAdSource>& source, AdType type);
    void ShowIntAd();
    void ShowBanner() {}
    void CloseBanner() {}
    void JoinPushMessageText() {}
    void SendLevelMessage(std::string_view msg);
    void SendCustomEvent(std::string_view eventName, std::string_view jsonString);

    void ShortVibrate();
    // Longer than a second: the value rounded (halves to even) as milliseconds;
    // otherwise 100 ms.
    void Vibrate(double second);
    void LongVibrate();

    // The native side's callbacks.
    void OnVideoReady(std::string_view msg);
    void OnVideoFailed(std::string_view msg);
    void OnRewardVideoCompleted(std::string_view msg);
    // The time the app spent in the background; a text that is not a whole number
    // is ignored with a warning.
    void BackgroundBonus(std::string_view interval);
    // The system's font scale, which the text size follows until the player chooses one.
    void OnSystemFontScale(std::string_view scale);
    [[nodiscard]] float SystemFontScale() const { return m_SystemFontScale; }

    void SendEvent_RewardAd(AdType from);
    void SendEvent_EnterGame(int status);
    void SendEvent_Guide(int status);
    void SendEvent_RecruitLevelup(int sceneId, int level);
    void SendEvent_ReceptionLevelup(int sceneId, int num, int level);
    void SendEvent_ArenaBuild(int sceneId, ArenaType type);
    void SendEvent_ArenaLevelup(int sceneId, ArenaType type, int level);
    void SendEvent_ArenaAtt1Levelup(int sceneId, ArenaType type, int att1);
    void SendEvent_ArenaAtt2Levelup(int sceneId, ArenaType type, int att2);
    void SendEvent_PersonSwitch(int type, int num);
    void SendEvent_PersonSwitchUpgrade(int level, int type);
    void SendEvent_Adventure(int status, int num, bool win);
    void SendEvent_Map(int mapId);
    void SendEvent_Treasure(int sceneId, int level);
    void SendEvent_Library(int type, int level);
    void SendEvent_Jade(int way);
    void SendEvent_Offline(std::int64_t time);
    void SendEvent_TreasureClaim(int type);
    void SendEvent_Task(int taskId);
    void SendEvent_HeroRecruit(int tutorId);
    void SendEvent_HeroPractice(int level, int tutorId, int bookId);
    void SendEvent_HeroLevelup(int tutorId, int level);
    void SendEvent_Battle(int chapId, bool win, bool autoconfig, bool removemask, std::string_view result);
    void SendEvent_BookGet(int bookId);
    void SendEvent_BookCombine(int bookId);
    void SendEvent_Kick(int round, int people, int type, bool win, bool master);
    void SendEvent_StoryTarget(int number);
    void SendEvent_StoryTalk(int number, bool skip);
    void SendEvent_Robber(int) {}

private:
    struct Member {
        std::string_view name;
        std::string value;
    };
    void SendEvent(std::string_view eventName, std::initializer_list<Member> members);
    void RequestVibration(int milliseconds);
    // The remembered requester, forgotten: the answer is its alone.
    [[nodiscard]] std::shared_ptr<IAdSource> TakeAdSource();

    std::unique_ptr<Engine::PlatformBridge> m_Bridge;
    const Framework::SettingManager& m_Settings;
    std::weak_ptr<IAdSource> m_AdSource;
    AdType m_AdType = AdType::DoubleIncome;
    bool m_Started = false;
    float m_SystemFontScale = 1;
};

}  // namespace Korvath
