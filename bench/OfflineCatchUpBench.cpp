// How long a player waits for the school to catch up with eight hours away: a
// crowded school (eight desks, three arenas at places level 5, the highest
// recruiting) last seen eight hours ago, started the way the executable starts
// it, timed on the wall clock from the first slice of the catch-up to the
// credit. The time away is stated (--away), not read off the wall clock past the
// start-up, so a slow machine plays the same frames and earns the same coins.
// Prints the wait, its ratio to real time and what the eight hours earned.
//
// usage: OfflineCatchUpBench [hours away=8] [repetitions=3]
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/setting/SettingManager.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/entry/GameEntry.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/AwayClock.h"
#include "game/save/SettingExtension.h"
#include "testing/TempFolder.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using namespace Korvath;
using Clock = std::chrono::steady_clock;

// The Recruit table's last row (tools/economy/make_tables.py).
constexpr int TopRecruitLevel = 25;

// The outcome of one catch-up: wall is in real seconds, while coins and trainees are the totals
// the catch-up reports.
struct Result {
    double wall = 0;
    double coins = 0;
    int trainees = 0;
};

// Used both for writing the save and for playing it, so the second application opens the folder
// the first one filled.
Engine::ApplicationOptions Options(const std::string& folder) {
    Engine::ApplicationOptions options;
    options.headless = true;
    options.dataDir = folder;
    options.assetsDir = KORVATH_SOURCE_DIR "/assets";
    options.generatedAssetsDir = KORVATH_BINARY_DIR "/assets";
    return options;
}

// Writes the save through an application of its own, which is gone when this returns, before
// CatchUp starts the next one on the same folder. The bootstrap is built for the settings, but
// StartGame is not called, so no session runs here.
void SaveCrowdedSchool(const std::string& folder, double hours) {
    Engine::Application app(Options(folder));
    if (app.Start() != 0) std::exit(1);
    GameBootstrap game(app);
    auto& settings = GameEntry::Setting();
    SchoolInfo school = SchoolInfo::Create(1);
    school.Recruit = RecruitInfo{TopRecruitLevel};
    school.Receptions.emplace();
    for (int desk = 0; desk < 8; ++desk) school.Receptions->push_back(ReceptionInfo::Create(desk));
    school.Arenas = std::vector<ArenaInfo>{ArenaInfo::Create(0, ArenaType::Dart), ArenaInfo::Create(1, ArenaType::Fireball),
                                           ArenaInfo::Create(2, ArenaType::Double)};
    for (ArenaInfo& arena : *school.Arenas) arena.GetAttributeInfo(ArenaAttribute::Count)->Level = 5;
    SettingExtension::SetSchoolInfo(settings, 1, &school);
    SettingExtension::SetCoinCount(settings, 0);
    SettingExtension::SetGameVersion(settings, 1);
    const AwayMark now = AwayMark::Now();
    // Moves the last visit back on the wall clock: 8 hours become 28800 seconds, and fractions
    // work too, 0.5 giving 1800. The boot text names a boot other than the present one, as if the
    // device had been restarted in between.
    settings.SetString(AwayClock::Key, AwayMark{now.wallSeconds - static_cast<std::int64_t>(hours * 3600), "an-earlier-boot", 0}.ToText());
}

Result CatchUp(double hours) {
    const Testing::TempFolder dataDir("korvath-catchup-bench");
    const std::string folder = dataDir.String();
    SaveCrowdedSchool(folder, hours);
    Result result;
    {
        Engine::ApplicationOptions options = Options(folder);
        options.awaySeconds = hours * 3600;
        Engine::Application app(options);
        if (app.Start() != 0) std::exit(1);
        GameBootstrap game(app);
        game.StartGame();
        const auto offline = [] {
            const GameController* controller = GameController::Current();
            return controller != nullptr ? controller->Offline() : nullptr;
        };
        const auto frame = [&app] { app.Loop().Tick(Engine::Application::FrameSeconds); };
        for (int i = 0; i < 3000 && (offline() == nullptr || !offline()->CatchingUp()); ++i) frame();
        if (offline() == nullptr || !offline()->CatchingUp()) {
            fmt::print(stderr, "OfflineCatchUpBench: the catch-up never started\n");
            std::exit(1);
        }
        const auto start = Clock::now();
        while (!offline()->Totals().finished) frame();
        result.wall = std::chrono::duration<double>(Clock::now() - start).count();
        result.coins = offline()->Totals().coins;
        result.trainees = offline()->Totals().trainees;
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const double hours = argc > 1 ? std::atof(argv[1]) : 8;
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    std::vector<double> walls;
    Result last;
    for (int i = 0; i < repetitions; ++i) {
        last = CatchUp(hours);
        walls.push_back(last.wall);
    }
    std::sort(walls.begin(), walls.end());
    fmt::print("catch-up of {:g} h away, crowded school: median {:.2f} s (min {:.2f}, max {:.2f}, n={}) = {:.0f} x real time; "
               "{:.0f} coins, {} trainees trained\n",
               hours, walls[walls.size() / 2], walls.front(), walls.back(), walls.size(), hours * 3600 / walls[walls.size() / 2],
               last.coins, last.trainees);
    return 0;
}
