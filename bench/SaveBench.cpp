// Time of one purchase's save on the desktop store: the coins and the whole school
// written in one transaction, each with its last good copy, before the purchase
// returns. Arg: the number of arenas in the school (a new school, a full one).
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/entry/GameEntry.h"
#include "game/save/SettingExtension.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>

using namespace Korvath;
namespace fs = std::filesystem;

namespace {

void BM_PurchaseSave(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / fmt::format("korvath-save-bench-{0}", ::getpid());
    fs::remove_all(dir);
    {
        Engine::ApplicationOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        options.assetsDir = KORVATH_SOURCE_DIR "/assets";
        options.generatedAssetsDir = KORVATH_BINARY_DIR "/assets";
        Engine::Application app(options);
        if (app.Start() != 0) {
            state.SkipWithError("the headless application did not start");
            return;
        }
        Engine::Log::SetConsoleEnabled(false);
        GameBootstrap game(app);
        GameController controller;
        SettingExtension::SetCoinCount(GameEntry::Setting(), 1e12);
        for (int i = 0; i < state.range(0); ++i) {
            ArenaInfo arena = ArenaInfo::Create(i, static_cast<ArenaType>(1 + i % 3));
            arena.Decorations->push_back(DecorationInfo::Create(1, DecorationType::Floor));
            controller.AddArena(&arena);
        }
        for (int desk = 1; desk < 8 && state.range(0) > 0; ++desk) controller.SchoolState()->AddReception(ReceptionInfo::Create(desk), false);
        for (auto _ : state) {
            // Recruiting has a top level; below it every run is a real purchase.
            if (!SchoolCommands::Quote(controller.School(), SchoolCommand::Recruit())) controller.SchoolState()->Recruit->Level = 1;
            const CommandResult bought = controller.Execute(SchoolCommand::Recruit());
            benchmark::DoNotOptimize(bought);
        }
        GameEntry::Setting().RemoveAllSettings();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PurchaseSave)->Arg(0)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
