// The analytics events of MobileSDKComponent: every value is a text (integers in
// decimal, enums by name, booleans "True"/"False"), members in the order the
// analytics side expects.
#include "game/platform/MobileSDKComponent.h"

#include <nlohmann/json.hpp>

namespace Korvath {
namespace {

// These overloads turn each value into the text a Member holds. The argument's declared type picks
// the overload, and with it the format that is sent.
std::string AnalyticsText(int value) { return std::to_string(value); }
// An exact match for the 64-bit time of SendEvent_Offline, which is written out in full.
std::string AnalyticsText(std::int64_t value) { return std::to_string(value); }
// Without this overload a bool would be promoted to int and sent as "1" or "0".
std::string AnalyticsText(bool value) { return value ? "True" : "False"; }
std::string AnalyticsText(AdType type) { return AdTypeName(type); }
std::string AnalyticsText(ArenaType type) {
    // An arena type without a name is sent as its number, so the member is still filled.
    if (const auto name = ArenaTypeName(type)) return std::string(*name);
    return std::to_string(static_cast<std::int32_t>(type));
}
// The arena kind as its number, where the analytics side counts builds by number.
std::string AnalyticsNumber(ArenaType type) { return std::to_string(static_cast<std::int32_t>(type)); }

}  // namespace

// Builds one flat object and passes it on as compact text: SendEvent_Guide(3) sends
// {"Tovu_status":"3"}. The member list is read only during the call.
void MobileSDKComponent::SendEvent(std::string_view eventName, std::initializer_list<Member> members) {
    // The ordered variant keeps members as inserted; the plain json type would sort them by name.
    nlohmann::ordered_json event = nlohmann::ordered_json::object();
    // A name listed twice would keep its first place and take the last value.
    for (const Member& m : members) event[std::string(m.name)] = m.value;
    // A text that is not UTF-8 (the battle's result comes from outside) is sent
    // with its bad bytes replaced rather than stopping the game.
    SendCustomEvent(eventName, event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// OnRewardVideoCompleted sends this after telling the requester; OnVideoFailed sends nothing.
void MobileSDKComponent::SendEvent_RewardAd(AdType from) { SendEvent("Tovu_AdSource", {{"Tovu_from", AnalyticsText(from)}}); }

void MobileSDKComponent::SendEvent_EnterGame(int status) { SendEvent("Tovu_EnterGame", {{"Tovu_status", AnalyticsText(status)}}); }

void MobileSDKComponent::SendEvent_Guide(int status) { SendEvent("Tovu_Guide", {{"Tovu_status", AnalyticsText(status)}}); }

// Scene 2 reaching level 5 is sent as {"Tovu_scene":"2","Tovu_level":"5"}.
void MobileSDKComponent::SendEvent_RecruitLevelup(int sceneId, int level) {
    SendEvent("Tovu_Recruit_LevelUp", {{"Tovu_scene", AnalyticsText(sceneId)}, {"Tovu_level", AnalyticsText(level)}});
}

void MobileSDKComponent::SendEvent_ReceptionLevelup(int sceneId, int num, int level) {
    SendEvent("Tovu_Reception_LevelUp",
              {{"Tovu_scene", AnalyticsText(sceneId)}, {"Tovu_num", AnalyticsText(num)}, {"Tovu_level", AnalyticsText(level)}});
}

// Here Tovu_type holds the arena's number, while the arena level events below put its name under
// the same key.
void MobileSDKComponent::SendEvent_ArenaBuild(int sceneId, ArenaType type) {
    SendEvent("Tovu_Arena_Build", {{"Tovu_scene", AnalyticsText(sceneId)}, {"Tovu_type", AnalyticsNumber(type)}});
}

// The level comes before the type here, unlike in the two attribute events that follow; the sent
// text keeps that order.
void MobileSDKComponent::SendEvent_ArenaLevelup(int sceneId, ArenaType type, int level) {
    SendEvent("Tovu_Arena_LevelUp",
              {{"Tovu_scene", AnalyticsText(sceneId)}, {"Tovu_level", AnalyticsText(level)}, {"Tovu_type", AnalyticsText(type)}});
}

// The attribute's key is also part of the event name, so both change together in the second
// attribute's version below.
void MobileSDKComponent::SendEvent_ArenaAtt1Levelup(int sceneId, ArenaType type, int att1) {
    SendEvent("Tovu_Arena_Tovu_att1_level",
              {{"Tovu_scene", AnalyticsText(sceneId)}, {"Tovu_type", AnalyticsText(type)}, {"Tovu_att1_level", AnalyticsText(att1)}});
}

void MobileSDKComponent::SendEvent_ArenaAtt2Levelup(int sceneId, ArenaType type, int att2) {
    SendEvent("Tovu_Arena_Tovu_att2_level",
              {{"Tovu_scene", AnalyticsText(sceneId)}, {"Tovu_type", AnalyticsText(type)}, {"Tovu_att2_level", AnalyticsText(att2)}});
}

void MobileSDKComponent::SendEvent_PersonSwitch(int type, int num) {
    SendEvent("Tovu_PersonSwitch", {{"Tovu_type", AnalyticsText(type)}, {"Tovu_num", AnalyticsText(num)}});
}

// The parameters are level then type, while SendEvent_PersonSwitch takes type first. Both are
// ints, so swapped arguments would compile and send wrong values.
void MobileSDKComponent::SendEvent_PersonSwitchUpgrade(int level, int type) {
    SendEvent("Tovu_PersonSwitchUpgrade", {{"Tovu_type", AnalyticsText(type)}, {"Tovu_level", AnalyticsText(level)}});
}

// Member names are case-sensitive: Tovu_Win has a capital, Tovu_status and Tovu_num do not.
void MobileSDKComponent::SendEvent_Adventure(int status, int num, bool win) {
    SendEvent("Tovu_Adventure",
              {{"Tovu_status", AnalyticsText(status)}, {"Tovu_num", AnalyticsText(num)}, {"Tovu_Win", AnalyticsText(win)}});
}

void MobileSDKComponent::SendEvent_Map(int mapId) { SendEvent("Tovu_Map", {{"Tovu_mapid", AnalyticsText(mapId)}}); }

void MobileSDKComponent::SendEvent_Treasure(int sceneId, int level) {
    SendEvent("Tovu_Treasure", {{"Tovu_scene", AnalyticsText(sceneId)}, {"Tovu_level", AnalyticsText(level)}});
}

void MobileSDKComponent::SendEvent_Library(int type, int level) {
    SendEvent("Tovu_Library", {{"Tovu_type", AnalyticsText(type)}, {"Tovu_level", AnalyticsText(level)}});
}

// The way is sent under the general key Tovu_type.
void MobileSDKComponent::SendEvent_Jade(int way) { SendEvent("Tovu_Jade", {{"Tovu_type", AnalyticsText(way)}}); }

// The time is sent as the caller counts it, with no unit conversion.
void MobileSDKComponent::SendEvent_Offline(std::int64_t time) { SendEvent("Tovu_OfflineReward", {{"Tovu_time", AnalyticsText(time)}}); }

void MobileSDKComponent::SendEvent_TreasureClaim(int type) { SendEvent("Tovu_TreasureClaim", {{"Tovu_type", AnalyticsText(type)}}); }

// The task's id travels under Tovu_status, not under a key of its own.
void MobileSDKComponent::SendEvent_Task(int taskId) { SendEvent("Tovu_Task", {{"Tovu_status", AnalyticsText(taskId)}}); }

void MobileSDKComponent::SendEvent_HeroRecruit(int tutorId) { SendEvent("Tovu_HeroRecruit", {{"Tovu_TutorId", AnalyticsText(tutorId)}}); }

// Takes the level first, whereas SendEvent_HeroLevelup takes the tutor first; all are ints, so the
// compiler does not catch a mix-up. The sent text starts with the tutor in both.
void MobileSDKComponent::SendEvent_HeroPractice(int level, int tutorId, int bookId) {
    SendEvent("Tovu_HeroPractice",
              {{"Tovu_TutorId", AnalyticsText(tutorId)}, {"Tovu_level", AnalyticsText(level)}, {"Tovu_BookId", AnalyticsText(bookId)}});
}

void MobileSDKComponent::SendEvent_HeroLevelup(int tutorId, int level) {
    SendEvent("Tovu_HeroLevelUp", {{"Tovu_TutorId", AnalyticsText(tutorId)}, {"Tovu_level", AnalyticsText(level)}});
}

// The chapter goes under Tovu_type. The result is copied into a string of its own, so the caller's
// view need only last for the call. The three flags are adjacent bools, so their order at the call
// matters.
void MobileSDKComponent::SendEvent_Battle(int chapId, bool win, bool autoconfig, bool removemask, std::string_view result) {
    SendEvent("Tovu_Battle", {{"Tovu_type", AnalyticsText(chapId)},
                              {"Tovu_Win", AnalyticsText(win)},
                              {"Tovu_AutoConfig", AnalyticsText(autoconfig)},
                              {"Tovu_RemoveMask", AnalyticsText(removemask)},
                              {"Tovu_Result", std::string(result)}});
}

void MobileSDKComponent::SendEvent_BookGet(int bookId) { SendEvent("Tovu_BookGet", {{"Tovu_book", AnalyticsText(bookId)}}); }

void MobileSDKComponent::SendEvent_BookCombine(int bookId) { SendEvent("Tovu_BookCombine", {{"Tovu_book", AnalyticsText(bookId)}}); }

// The two trailing bools are win, then master, and go out as "True" or "False".
void MobileSDKComponent::SendEvent_Kick(int round, int people, int type, bool win, bool master) {
    SendEvent("Tovu_Kick", {{"Tovu_round", AnalyticsText(round)},
                            {"Tovu_people", AnalyticsText(people)},
                            {"Tovu_type", AnalyticsText(type)},
                            {"Tovu_Win", AnalyticsText(win)},
                            {"Tovu_master", AnalyticsText(master)}});
}

// The target's number and the talk's number below share the key Tovu_type; the event name tells
// them apart.
void MobileSDKComponent::SendEvent_StoryTarget(int number) { SendEvent("Tovu_Story_Target", {{"Tovu_type", AnalyticsText(number)}}); }

void MobileSDKComponent::SendEvent_StoryTalk(int number, bool skip) {
    SendEvent("Tovu_Story_Talk", {{"Tovu_type", AnalyticsText(number)}, {"Tovu_skip", AnalyticsText(skip)}});
}

}  // namespace Korvath
