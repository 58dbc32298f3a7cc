/*
 * Measures a school's estimated income against its town's goal and derives from that the next
 * town, the reputation earned and the income factor. GoalOf is the common yardstick of GoalReached
 * and ReputationEarned, and nothing here changes the school.
 */
#include "game/session/Towns.h"

#include "game/data/SchoolParameters.h"
#include "game/entry/Constant.h"
#include "game/save/IncomeEstimate.h"
#include "game/save/SchoolInfo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvath::Towns {

double CoinsPerMinute(const SchoolInfo& school) { return IncomeEstimate::CoinsPerSecond(school) * 60; }

double GoalOf(const SchoolInfo& school) {
    // An id outside the range takes the goal of the nearest end. Two towns past DefaultMapId the
    // goal is 5e13 × 10² = 5e15.
    const int town = std::clamp(school.Id, Constant::Configs::DefaultMapId, Constant::Configs::MaxMapId);
    return GoalCoinsPerMinute * std::pow(GoalGrowth, town - Constant::Configs::DefaultMapId);
}

bool GoalReached(const SchoolInfo& school) { return CoinsPerMinute(school) >= GoalOf(school); }

std::optional<int> NextTown(const SchoolInfo& school) {
    if (school.Id < Constant::Configs::DefaultMapId || school.Id >= Constant::Configs::MaxMapId) return std::nullopt;
    return school.Id + 1;
}

// At 1e14 coins a minute against a goal of 5e13 this gives 10 × 2 = 20, which IncomeFactor turns
// into 1 + 20 / 10 = 3.
double ReputationEarned(const SchoolInfo& school) { return ReputationPerGoal * CoinsPerMinute(school) / GoalOf(school); }

double IncomeFactor(double reputation) { return reputation > 0 ? 1 + reputation / ReputationPerGoal : 1; }

Engine::Color Tint(int town) {
    switch (town) {
    case 2: return {1.0f, 0.92f, 0.8f, 1};
    case 3: return {0.86f, 1.0f, 0.9f, 1};
    case 4: return {0.86f, 0.9f, 1.0f, 1};
    default: return Engine::Color::White();
    }
}

namespace {
std::array<double, 2> StartResource() {
    // Without it a new game starts without coins.
    return SchoolParameters::Numbers<2>("Defalut_Resource", {0, 0});
}
}  // namespace

double StartCoins() { return StartResource()[0]; }
double StartJade() { return StartResource()[1]; }

}  // namespace Korvath::Towns
