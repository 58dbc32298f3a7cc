// Cold start to the first drawn frame of the main scene, headless: the shell
// starts, the framework is built, the procedure chain loads the config, the
// sixteen tables and three atlases, the main scene comes in and one frame is
// drawn. Counters: frames (1/30 s steps) the chain needed.
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/flow/GameBootstrap.h"
#include "game/entry/GameEntry.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "testing/TempFolder.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

using namespace Korvath;

void BM_ColdStartToFirstMainFrame(benchmark::State& state) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    Engine::Log::SetConsoleEnabled(false);
    // A folder of this run's own: two runs at once must not share (or lock) one.
    const Testing::TempFolder dataDir("korvath-coldstart-bench");
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir.Path());
        Engine::ApplicationOptions options;
        options.headless = true;
        options.dataDir = dataDir.String();
        options.assetsDir = KORVATH_SOURCE_DIR "/assets";
        options.generatedAssetsDir = KORVATH_BINARY_DIR "/assets";
        options.language = "en";
        Engine::Application app(options);
        if (app.Start() != 0) {
            state.SkipWithError("the application did not start");
            break;
        }
        GameBootstrap game(app);
        game.StartGame();
        frames = 0;
        while (dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure()) == nullptr && frames < 600) {
            app.Loop().Tick(Engine::Application::FrameSeconds);
            ++frames;
        }
        if (frames >= 600) {
            state.SkipWithError("the start-up did not reach the main procedure");
            break;
        }
        app.Renderer().Render();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ColdStartToFirstMainFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
