// Whether a crowded school stays small in a window: the crowded school of the
// school benchmarks, windowed on SDL's offscreen driver (a real OpenGL renderer),
// run for an hour of game time as fast as it goes, drawing every third frame (a
// window at three times the game's speed), with the resident set sampled every
// game minute.
//
// usage: SchoolMemoryBench [game seconds=3600] [draw every Nth frame=3]
#include "CrowdedSchool.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(60, std::atoi(argv[1])) : 3600;
    const int drawEvery = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Korvath::Engine::ApplicationOptions options;  // windowed
    Korvath::Bench::CrowdedSchool school;
    if (const auto error = school.Enter(options)) {
        fmt::print(stderr, "SchoolMemoryBench: {}\n", *error);
        return 1;
    }
    std::vector<double> samples{ResidentMb()};
    fmt::print("game minute 0: {:.1f} MB\n", samples.back());
    auto& loop = school.App().Loop();
    for (int minute = 1; minute * 60 <= seconds; ++minute) {
        for (int frame = 0; frame < 60 * 30; ++frame) {
            loop.SetSeen(frame % drawEvery == 0);
            school.Frame();
        }
        samples.push_back(ResidentMb());
        fmt::print("game minute {}: {:.1f} MB, {:.0f} trainees\n", minute, samples.back(),
                   Korvath::Bench::CrowdedSchool::TraineeCount());
        std::fflush(stdout);
    }
    const double after10 = samples[std::min<std::size_t>(10, samples.size() - 1)];
    fmt::print("resident set: start {:.1f} MB, minute 10 {:.1f} MB, end {:.1f} MB, max {:.1f} MB\n", samples.front(),
               after10, samples.back(), *std::max_element(samples.begin(), samples.end()));
    return 0;
}
