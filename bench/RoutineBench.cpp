// Routines resumed per unit of time: many routines each waiting one frame (the
// trainees' and effects' loops), and the same number waiting on a condition or
// on game seconds, which the scheduler has to test every frame.
#include "engine/core/GameClock.h"
#include "engine/routine/RoutineScheduler.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Korvath::Engine;

namespace {

Routine EveryFrame(long long& resumes) {
    for (;;) {
        ++resumes;
        co_await NextFrame{};
    }
}

Routine Polling(long long& resumes, const bool& flag) {
    for (;;) {
        ++resumes;
        auto flagSet = WaitUntil([&flag] { return flag; });
        co_await std::move(flagSet);
        co_await NextFrame{};
    }
}

Routine Sleeping(long long& resumes) {
    for (;;) {
        ++resumes;
        co_await WaitForSeconds{1.0f};
    }
}

template <typename Start>
void RunFrames(benchmark::State& state, Start start) {
    GameClock clock;
    RoutineScheduler scheduler(clock);
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<RoutineOwner>> owners;
    long long resumes = 0;
    for (int i = 0; i < count; ++i) {
        owners.push_back(std::make_unique<RoutineOwner>("Trainee"));
        (void)scheduler.StartRoutine(*owners.back(), start(resumes));
    }
    resumes = 0;
    for (auto _ : state) {
        clock.Advance(1.0 / 30);
        scheduler.UpdateRoutines();
    }
    // Shown per second; divide by 1000 for resumes per millisecond.
    state.counters["resumes"] = benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate);
    state.counters["routines"] = static_cast<double>(count);
}

void BM_RoutinesWaitingOneFrame(benchmark::State& state) {
    RunFrames(state, [](long long& r) { return EveryFrame(r); });
}

void BM_RoutinesPollingACondition(benchmark::State& state) {
    static const bool open = false;  // never holds: every frame is a poll without a resume
    RunFrames(state, [](long long& r) { return Polling(r, open); });
}

void BM_RoutinesWaitingSeconds(benchmark::State& state) {
    RunFrames(state, [](long long& r) { return Sleeping(r); });
}

}  // namespace

BENCHMARK(BM_RoutinesWaitingOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutinesPollingACondition)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutinesWaitingSeconds)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
