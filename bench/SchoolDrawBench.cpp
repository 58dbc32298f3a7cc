// Drawing cost of a busy school frame at 540 × 960: the crowded school of
// CrowdedSchool after three simulated minutes, seen through the school camera
// and drawn with the game's own pixel backend (KORVATH_RENDERER picks another)
// on the offscreen driver.
// Each iteration draws one frame and reads one pixel back, so the GPU work is
// inside the timing; the simulation does not advance while measuring.
// Counters: items drawn and batches of the frame, trainees in the school.
#include "CrowdedSchool.h"

#include "engine/camera/Camera.h"
#include "engine/render/PixelRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/camera/BICamera.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace Korvath;

void BM_BusySchoolDraw(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::ApplicationOptions options;
    // The offscreen target of a screenshot that is never taken: frames are drawn here only.
    options.screenshotPath = "/dev/null";
    options.screenshotAt = 1e9;
    options.screenshotWidth = 540;
    options.screenshotHeight = 960;
    Bench::CrowdedSchool school;
    const auto error = school.Enter(options, [] {
        // The school camera, as the main scene carries it.
        auto& node = GameEntry::Scene().Root().AddChild(std::make_unique<Engine::Node>("Main Camera"));
        node.AddComponent<Engine::Camera>().SetOrthographicSize(9.6f);
        node.AddComponent<BICamera>().Start(540, 960);
        GameEntry::FindSceneObjects();
    });
    if (error) {
        state.SkipWithError(error->c_str());
        return;
    }
    school.Run(180);
    Engine::RenderSystem& renderer = school.App().Renderer();
    auto* pixels = dynamic_cast<Engine::PixelRenderBackend*>(&renderer.Backend());
    if (pixels == nullptr) {
        state.SkipWithError("nothing draws");
        return;
    }
    state.SetLabel(pixels->Describe());
    for (auto _ : state) {
        renderer.Render();
        pixels->Finish();
    }
    state.counters["items"] = static_cast<double>(renderer.Stats().items);
    state.counters["batches"] = static_cast<double>(renderer.Stats().batches);
    state.counters["trainees"] = Bench::CrowdedSchool::TraineeCount();
}
// The drawing waits on the renderer more than it computes: two seconds of wall time, not of CPU time.
BENCHMARK(BM_BusySchoolDraw)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
