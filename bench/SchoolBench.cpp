// Per-frame update cost of a crowded school, headless and without drawing:
// eight desks staffed by their trainers, three arenas at full capacity, the
// highest recruiting level, after three simulated minutes so that the street,
// the desks, the queues and the facilities are full.
// Counters: trainees on screen and of them training when measured.
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/agents/Trainee.h"
#include "game/data/DRArena.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DREntity.h"
#include "game/data/DRIncome.h"
#include "game/data/DRPara.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRRole.h"
#include "game/data/DRSound.h"
#include "game/save/ArenaAttribute.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEntry.h"
#include "game/school/BusinessMode.h"
#include "game/school/GameScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace Korvath;

std::string ReadTable(const std::string& name) {
    std::ifstream in(KORVATH_SOURCE_DIR "/assets/Game/DataTables/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <typename TRow>
bool Load(const char* name) {
    std::string error;
    return GameEntry::DataTable().CreateDataTable<TRow>().ParseText(ReadTable(name), name, error);
}

void BM_CrowdedSchoolFrame(benchmark::State& state) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    Engine::Log::SetConsoleEnabled(false);
    Engine::ApplicationOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "korvath-school-bench").string();
    options.assetsDir = KORVATH_SOURCE_DIR "/assets";
    options.generatedAssetsDir = KORVATH_BINARY_DIR "/assets";
    Engine::Application app(options);
    if (app.Start() != 0) {
        state.SkipWithError("the application did not start");
        return;
    }
    GameBootstrap game(app);
    if (!Load<DREntity>("Entity") || !Load<DRPara>("Para") || !Load<DRRecruit>("Recruit") || !Load<DRRole>("Role") ||
        !Load<DRReception>("Reception") || !Load<DRBuild>("Build") || !Load<DRArena>("Arena") || !Load<DRIncome>("Income") ||
        !Load<DRDecorate>("Decorate") || !Load<DRSound>("Sound")) {
        state.SkipWithError("a table did not load");
        return;
    }
    Engine::Random::Seed(5);
    auto& controller = GameController::Instance();
    SchoolInfo school;
    school.Recruit = RecruitInfo{static_cast<int>(GameEntry::DataTable().GetDataTable<DRRecruit>()->Count())};
    school.Receptions.emplace();
    for (int desk = 0; desk < 8; ++desk) school.Receptions->push_back(ReceptionInfo::Create(desk));
    school.Arenas = std::vector<ArenaInfo>{ArenaInfo::Create(0, ArenaType::Dart), ArenaInfo::Create(1, ArenaType::Fireball),
                                           ArenaInfo::Create(2, ArenaType::Double)};
    for (ArenaInfo& arena : *school.Arenas) arena.GetAttributeInfo(ArenaAttribute::Count)->Level = 5;
    controller.SchoolState() = school;
    controller.EnterMode(std::make_unique<BusinessMode>(), std::any(&*controller.SchoolState()));
    const auto frame = [&] {
        app.Loop().Tick(Engine::Application::FrameSeconds);
        controller.OnUpdate(static_cast<float>(Engine::Application::FrameSeconds), 0);
    };
    auto* mode = dynamic_cast<BusinessMode*>(controller.GameMode());
    for (int i = 0; i < 10 && !mode->Ready(); ++i) frame();
    if (!mode->Ready()) {
        state.SkipWithError("the school scene did not show");
        return;
    }
    for (int i = 0; i < 30 * 180; ++i) frame();
    for (auto _ : state) frame();
    const auto trainees = GameEntry::Entity().GetEntities("Assets/Game/Entities/Trainee.template.json");
    state.counters["trainees"] = static_cast<double>(trainees.size());
    state.counters["training"] = static_cast<double>(std::count_if(trainees.begin(), trainees.end(), [](const auto* logic) {
        const auto* trainee = dynamic_cast<const Trainee*>(logic);
        return trainee != nullptr && trainee->CurrentStatus() == TraineeStatus::Training;
    }));
    controller.OnLeave(true);
}
BENCHMARK(BM_CrowdedSchoolFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
