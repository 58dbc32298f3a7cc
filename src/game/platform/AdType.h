// Why a reward video is shown; the name goes to analytics.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Korvath {

// Numbers the reasons for asking for a reward video and turns each into its name. The number is
// sent to the native side by ShowRewardVideo and also indexes the name table in AdTypeName, so the
// values must run from 0 without gaps, in the table's order.
enum class AdType : std::int32_t {
    DoubleIncome = 0,
    DoubleStudy = 1,
    MoreRecruit = 2,
    FastRegister = 3,
    SwitchAllTrainee = 4,
    ClaimTreasureReward = 5,
    ClaimAdventureReward = 6,
    ClaimOfflineReward = 7,
    ReduceExerciseCd = 8,
    Windfall = 9,
    RemoveEnemyMask = 10,
    DoubleBattleReward = 11,
    ReduceBattleCD = 12,
    DoubleBook = 13,
    WriteSpeedUp = 14,
    HeartRobber = 15,
    ClaimHeartRobberReward = 16,
    ClaimKillRobberReward = 17,
    ChallengeLoseAd = 18,
    ChallengeWinAd = 19,
};

// The name ("DoubleIncome"); a number outside the enum as its decimal text.
[[nodiscard]] inline std::string AdTypeName(AdType type) {
    // Windfall, 9, is found at index 9. The size is fixed at 20, so a name left out would compile
    // and leave an empty text at the end.
    static constexpr std::array<std::string_view, 20> Names = {
        "DoubleIncome",     "DoubleStudy",         "MoreRecruit",          "FastRegister",
        "SwitchAllTrainee", "ClaimTreasureReward", "ClaimAdventureReward", "ClaimOfflineReward",
        "ReduceExerciseCd", "Windfall",            "RemoveEnemyMask",      "DoubleBattleReward",
        "ReduceBattleCD",   "DoubleBook",          "WriteSpeedUp",         "HeartRobber",
        "ClaimHeartRobberReward", "ClaimKillRobberReward", "ChallengeLoseAd", "ChallengeWinAd"};
    const auto index = static_cast<std::int32_t>(type);
    // Checked before indexing: a value of 25 comes back as "25".
    if (index < 0 || index >= static_cast<std::int32_t>(Names.size())) return std::to_string(index);
    return std::string(Names[static_cast<std::size_t>(index)]);
}

}  // namespace Korvath
