// Costs of the framework paths a busy school frame takes: events fired and
// delivered through the pool, and entities shown from the pool and hidden again
// (trainees come and go all the time).
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace Korvath::Framework;

class BenchEventArgs final : public GameEventArgs {
public:
    static int EventId() { return EventIdOf<BenchEventArgs>(); }
    int Id() const override { return EventId(); }
    void Clear() override { Value = 0; }
    int Value = 0;
};

// Each iteration stands for one frame: it queues perFrame events, then a single Update hands them
// to the eight handlers. With Arg(100) that is 100 events and 800 handler calls.
void BM_EventFireAndDeliver(benchmark::State& state) {
    EventManager bus;
    long sum = 0;
    // Holds the subscriptions for the whole run; declared after the bus and the sum, so it is
    // destroyed before both.
    std::vector<EventSubscription> handlers;
    for (int i = 0; i < 8; ++i)
        handlers.push_back(
            bus.Subscribe<BenchEventArgs>([&](const BenchEventArgs& e) { sum += e.Value; }));
    const int perFrame = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) {
            auto e = ReferencePool::Acquire<BenchEventArgs>();
            e->Value = i;
            bus.Fire(std::move(e));
        }
        bus.Update();
    }
    benchmark::DoNotOptimize(sum);
    // Counts events, not handler calls, so the reported rate is per event including its eight
    // deliveries.
    state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_EventFireAndDeliver)->Arg(10)->Arg(100);

// Answers every load with the same template text from memory, which keeps disk time out of the
// measurement. Requests wait in m_Pending until Update, so a success callback never runs inside
// LoadAsset.
class MemoryLoader final : public AssetLoader {
public:
    void LoadAsset(const std::string& name, int, LoadAssetCallbacks callbacks, std::any userData) override {
        m_Pending.emplace_back(name, std::move(callbacks), std::move(userData));
    }
    void UnloadUnusedAssets() override {}
    void Update() override {
        // The queue is taken out before any callback runs: a callback that asks for another asset
        // then appends to m_Pending, not to the vector being walked, and is answered on the next
        // Update.
        auto batch = std::move(m_Pending);
        m_Pending.clear();
        for (auto& [name, callbacks, data] : batch)
            callbacks.success(name, std::any(std::make_shared<const std::string>(kTrainee)), 0.0f, data);
    }
    static constexpr const char* kTrainee = R"({"name": "Trainee", "children": [
        {"name": "Head"}, {"name": "Body"}, {"name": "ArmL"}, {"name": "ArmR"}, {"name": "LegL"}, {"name": "LegR"}]})";

private:
    std::vector<std::tuple<std::string, LoadAssetCallbacks, std::any>> m_Pending;
};

// One trainee shown from the pool, delivered, then hidden: the steady state.
void BM_EntityShowHidePooled(benchmark::State& state) {
    Korvath::Engine::Log::SetConsoleEnabled(false);
    // Each manager is built on references to earlier ones, so this order also makes them go in
    // reverse, users before what they use.
    MemoryLoader loader;
    ResourceManager resources(loader);
    ComponentRegistry registry;
    EventManager events;
    TemplateManager templates(resources, registry);
    EntityManager entities(templates, events);
    entities.AddEntityGroup("Trainees", 16);
    int id = 0;
    const auto type = EntityLogicType::Of<EntityLogic>();
    for (auto _ : state) {
        // A fresh id for each showing: -1, -2, -3 and so on.
        --id;
        (void)entities.ShowEntity(id, type, "Assets/Game/Entities/Trainee.json", "Trainees", 80);
        resources.Update();
        templates.Update();
        entities.Update(0.033f, 0.033f);
        events.Update();
        entities.HideEntity(id);
    }
}
BENCHMARK(BM_EntityShowHidePooled);

}  // namespace

BENCHMARK_MAIN();
