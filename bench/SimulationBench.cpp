// How fast the school is simulated headless: a seeded crowded school (eight
// staffed desks, three full arenas, the highest recruiting level) and a fresh one
// (one desk, no arena) each run for an hour of game time on the fixed step, timed
// on the wall clock. Prints the speed as a multiple of real time and what the
// hour earned, so that a faster step can be seen to give the same school.
//
// usage: SimulationBench [game seconds=3600] [repetitions=3]
#include "CrowdedSchool.h"

#include "game/save/SettingExtension.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using namespace Korvath;

struct Result {
    double seconds = 0;  // wall
    double coins = 0;
    double trainees = 0;
};

Result Simulate(bool crowded, float gameSeconds) {
    Engine::ApplicationOptions options;
    options.headless = true;
    Bench::CrowdedSchool school;
    if (const auto error = school.Enter(options, {}, crowded)) {
        fmt::print(stderr, "SimulationBench: {}\n", *error);
        std::exit(1);
    }
    const auto start = std::chrono::steady_clock::now();
    school.Run(gameSeconds);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(),
            SettingExtension::GetCoinCount(GameEntry::Setting()), Bench::CrowdedSchool::TraineeCount()};
}

}  // namespace

int main(int argc, char** argv) {
    const float gameSeconds = argc > 1 ? static_cast<float>(std::atof(argv[1])) : 3600.0f;
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    for (const bool crowded : {true, false}) {
        std::vector<double> speeds;
        Result last;
        for (int i = 0; i < repetitions; ++i) {
            last = Simulate(crowded, gameSeconds);
            speeds.push_back(gameSeconds / last.seconds);
        }
        std::sort(speeds.begin(), speeds.end());
        fmt::print("{} school, {:.0f} s of game time: median {:.0f} x real time (min {:.0f}, max {:.0f}, n={}); "
                   "coins {:.0f}, trainees at the end {:.0f}\n",
                   crowded ? "crowded" : "fresh  ", gameSeconds, speeds[speeds.size() / 2], speeds.front(), speeds.back(),
                   speeds.size(), last.coins, last.trainees);
    }
    return 0;
}
