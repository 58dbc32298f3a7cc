// Whether a crowded school holds the game's 30 frames a second in a window: the
// crowded school of the school benchmarks, filled for three game minutes unseen,
// then played frame by frame in a window of the given size (the whole frame: the
// school's update, the drawing, the present, and a one-pixel read-back so the
// rasterizer's work is inside it). Prints the median and 90th percentile frame
// and the frames a second the mean frame allows, with the backend that drew.
// Run it under Xvfb for a real window (bench/README.md); SDL's offscreen driver
// draws into a surface nobody shows. KORVATH_RENDERER=sdl|gl|gles picks the path.
//
// usage: SchoolFrameBench [frames=300] [WxH=1080x1920]
#include "CrowdedSchool.h"

#include "engine/camera/Camera.h"
#include "engine/render/PixelRenderBackend.h"
#include "game/camera/BICamera.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

int main(int argc, char** argv) {
    using namespace Korvath;
    using Clock = std::chrono::steady_clock;
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    int width = 1080, height = 1920;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        fmt::print(stderr, "usage: SchoolFrameBench [frames] [WxH]\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::ApplicationOptions options;  // windowed
    options.windowWidth = width;
    options.windowHeight = height;
    Bench::CrowdedSchool school;
    const auto error = school.Enter(options, [&] {
        auto& node = GameEntry::Scene().Root().AddChild(std::make_unique<Engine::Node>("Main Camera"));
        node.AddComponent<Engine::Camera>().SetOrthographicSize(9.6f);
        node.AddComponent<BICamera>().Start(width, height);
        GameEntry::FindSceneObjects();
    });
    if (error) {
        fmt::print(stderr, "SchoolFrameBench: {}\n", *error);
        return 1;
    }
    auto* pixels = dynamic_cast<Engine::PixelRenderBackend*>(&school.App().Renderer().Backend());
    if (pixels == nullptr) {
        fmt::print(stderr, "SchoolFrameBench: nothing draws\n");
        return 1;
    }
    school.App().Loop().SetSeen(false);
    school.Run(180);
    school.App().Loop().SetSeen(true);
    for (int i = 0; i < 30; ++i) school.Frame();
    pixels->Finish();
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        school.Frame();
        pixels->Finish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double p) { return ms[static_cast<std::size_t>(p * static_cast<double>(ms.size() - 1))]; };
    fmt::print("crowded school {}x{}, {} frames, {} trainees: median {:.1f} ms, p90 {:.1f} ms, {:.1f} fps ({})\n", width,
               height, frames, Bench::CrowdedSchool::TraineeCount(), at(0.5), at(0.9), 1000.0 / mean, pixels->Describe());
    return 0;
}
