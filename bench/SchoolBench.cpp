// Per-frame update cost of a crowded school, headless and without drawing,
// after three simulated minutes so that the street, the desks, the queues and
// the facilities are full.
// Counters: trainees on screen and of them training when measured.
#include "CrowdedSchool.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CrowdedSchoolFrame(benchmark::State& state) {
    Korvath::Engine::ApplicationOptions options;
    options.headless = true;
    Korvath::Bench::CrowdedSchool school;
    if (const auto error = school.Enter(options)) {
        state.SkipWithError(error->c_str());
        return;
    }
    school.Run(180);
    for (auto _ : state) school.Frame();
    state.counters["trainees"] = Korvath::Bench::CrowdedSchool::TraineeCount();
    state.counters["training"] = Korvath::Bench::CrowdedSchool::TrainingCount();
}
BENCHMARK(BM_CrowdedSchoolFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
