// Animator updates per millisecond: crowds of six-part characters walking (one
// looping clip keying rotation and height of every part), and the same crowd
// switching between walking and idling so that half of it is blending.
#include "engine/anim/AnimationClipParser.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerParser.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace Korvath::Engine;

namespace {

// The names tie two places together: WalkClip writes curve paths such as "Body/Head" from them and
// Crowd creates nodes of the same names below "Body", so the curves find the parts they move.
const char* const Parts[] = {"Head", "Body", "ArmLeft", "ArmRight", "LegLeft", "LegRight"};

// Builds the clip as JSON text with two curves for each part, twelve in all. The rotation keys run
// from -swing to +swing and back: with a swing of 25 that is -25, 25, -25 at 0, 0.4 and 0.8 s, so
// the last key equals the first and the loop closes without a jump.
std::string WalkClip(const char* name, float swing) {
    std::string curves;
    for (const char* part : Parts) {
        if (!curves.empty()) curves += ",";
        curves += std::string(R"({"path":"Body/)") + part + R"(","property":"localEulerZ","keys":[{"time":0,"value":)" +
                  std::to_string(-swing) + R"(},{"time":0.4,"value":)" + std::to_string(swing) +
                  R"(},{"time":0.8,"value":)" + std::to_string(-swing) + "}]}";
        // The leading comma needs no check, because the rotation curve of the same part has just
        // been written before it.
        curves += std::string(R"(,{"path":"Body/)") + part +
                  R"(","property":"localPosition.y","keys":[{"time":0,"value":0},{"time":0.2,"value":0.05},{"time":0.4,"value":0},{"time":0.6,"value":0.05},{"time":0.8,"value":0}]})";
    }
    // The single Step event sits at half the clip's length and is the one Crowd registers a
    // handler for.
    return std::string(R"({"name":")") + name + R"(","length":0.8,"loop":true,"curves":[)" + curves +
           R"(],"events":[{"time":0.4,"function":"Step"}]})";
}

// The loader answers "walk" with the wide swing and any other path with the idle clip. It refers
// to the two local strings, so it must not be used once this function has returned.
std::shared_ptr<const AnimatorController> MakeController() {
    const std::string walk = WalkClip("Walk", 25), idle = WalkClip("Idle", 3);
    const ClipLoader loader = [&](std::string_view path) { return ParseAnimationClip(path == "walk" ? walk : idle, path); };
    auto result = ParseAnimatorController(R"({
        "parameters":[{"name":"Move","type":"bool"},{"name":"Speed","type":"float","default":1}],
        "states":[{"name":"Idle","clip":"idle"},{"name":"Move","clip":"walk","speedParameter":"Speed"}],
        "transitions":[
          {"from":"Idle","to":"Move","conditions":[{"parameter":"Move","mode":"true"}],"duration":0.15},
          {"from":"Move","to":"Idle","conditions":[{"parameter":"Move","mode":"false"}],"duration":0.15}]})",
                                          "bench.controller.json", loader);
    return result.value;
}

// The pointers in animators lead to components of the nodes under root, so they are good only as
// long as that tree stands. One controller is shared by the whole crowd; each character has its
// own animator.
struct Crowd {
    Node root{"School"};
    std::vector<Animator*> animators;
    explicit Crowd(int count) {
        const auto controller = MakeController();
        for (int i = 0; i < count; ++i) {
            Node& character = root.CreateChild("Trainee" + std::to_string(i));
            Node& body = character.CreateChild("Body");
            for (const char* part : Parts) body.CreateChild(part).AddComponent<SpriteRenderer>();
            auto& animator = character.AddComponent<Animator>();
            animator.SetController(controller);
            // The handler does nothing, so the event costs the benchmarks only its dispatch.
            animator.AddEventHandler("Step", [](const AnimationEvent&) {});
            animator.SetBool("Move", true);
            animators.push_back(&animator);
        }
    }
};

void BM_AnimatorWalking(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Crowd crowd(static_cast<int>(state.range(0)));
    // One step of a full second outlasts the 0.15 s transition, and it is taken before the timed
    // loop starts.
    for (Animator* a : crowd.animators) a->Update(1.0f);  // past the blend into walking
    for (auto _ : state)
        for (Animator* a : crowd.animators) a->Update(1.0f / 30);
    // Items are single animator updates: 500 for each iteration with the argument below.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorWalking)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_AnimatorBlending(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Crowd crowd(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        // Every fifth frame a tenth of the crowd changes its mind: many are always mid-blend.
        if (++frame % 5 == 0)
            for (std::size_t i = frame % 10; i < crowd.animators.size(); i += 10)
                crowd.animators[i]->SetBool("Move", !crowd.animators[i]->GetBool("Move"));
        // At this step the 0.15 s transition lasts four and a half frames. The parameter switches
        // above are inside the timed loop too, so their cost is counted along.
        for (Animator* a : crowd.animators) a->Update(1.0f / 30);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorBlending)->Arg(500)->Unit(benchmark::kMicrosecond);

// The whole phase: the system walks the school tree to find the animators.
void BM_AnimationSystemFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Crowd crowd(static_cast<int>(state.range(0)));
    FrameLoop loop;
    // The crowd is declared before the system that is given its root, so it is destroyed after it.
    // Update is called directly below; the loop itself is never ticked here.
    AnimationSystem system(loop);
    system.AddRoot(crowd.root);
    for (auto _ : state) system.Update(1.0f / 30);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimationSystemFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

// At 300 particles a second living 0.5 to 1 s, some 150 to 300 are alive at once, well below the
// limit of 1000, so the limit does not shape the result.
void BM_ParticlesCoinBurst(benchmark::State& state) {
    Node root("Fx");
    ParticleSettings s;
    s.looping = true;
    s.rateOverTime = 300;
    s.lifetime = {0.5f, 1.0f};
    s.startSpeed = {1, 3};
    s.spread = 120;
    s.gravity = {0, -5};
    s.maxParticles = 1000;
    auto& ps = root.AddComponent<ParticleSystem>(s);
    DrawList list;
    // Sixty steps make two seconds, twice the longest lifetime, so births and deaths are in
    // balance before the timing starts.
    for (int i = 0; i < 60; ++i) ps.Update(1.0f / 30);
    for (auto _ : state) {
        ps.Update(1.0f / 30);
        // The list is reused between iterations and would grow with each one if it were not
        // emptied.
        list.Clear();
        ps.CollectDraw(list);
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["particles"] = ps.ParticleCount();
}
BENCHMARK(BM_ParticlesCoinBurst)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
