// A crowded school for the school benchmarks: eight desks staffed by their
// trainers, three arenas at full capacity and the highest recruiting level,
// entered through the game controller over the shipped tables and templates.
// Run(seconds) lets the street, the desks, the queues and the facilities fill.
// Entered with crowded = false it is a fresh school instead: one desk, no arena.
#pragma once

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
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/entry/GameEntry.h"
#include "game/save/ArenaAttribute.h"
#include "game/school/BusinessMode.h"
#include "testing/TempFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace Korvath::Bench {

class CrowdedSchool {
public:
    static constexpr const char* TraineeAsset = "Assets/Game/Entities/Trainee.template.json";

    // Empty when the school could not be entered; the message says why.
    [[nodiscard]] std::optional<std::string> Enter(const Engine::ApplicationOptions& base,
                                                   const std::function<void()>& beforeEntering = {},
                                                   bool crowded = true) {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
        Engine::Log::SetConsoleEnabled(false);
        Engine::ApplicationOptions options = base;
        // A data folder of its own: every run starts from the game's first coins.
        options.dataDir = m_DataDir.emplace("korvath-school-bench").String();
        options.assetsDir = KORVATH_SOURCE_DIR "/assets";
        options.generatedAssetsDir = KORVATH_BINARY_DIR "/assets";
        m_App.emplace(options);
        if (m_App->Start() != 0) return "the application did not start";
        m_Game.emplace(*m_App);
        if (!Load<DREntity>("Entity") || !Load<DRPara>("Para") || !Load<DRRecruit>("Recruit") || !Load<DRRole>("Role") ||
            !Load<DRReception>("Reception") || !Load<DRBuild>("Build") || !Load<DRArena>("Arena") || !Load<DRIncome>("Income") ||
            !Load<DRDecorate>("Decorate") || !Load<DRSound>("Sound"))
            return "a table did not load";
        if (beforeEntering) beforeEntering();
        Engine::Random::Seed(5);
        auto& controller = m_Game->OpenSession();
        SchoolInfo school;
        school.Recruit = RecruitInfo{crowded ? static_cast<int>(GameEntry::DataTable().GetDataTable<DRRecruit>()->Count()) : 1};
        school.Receptions.emplace();
        for (int desk = 0; desk < (crowded ? 8 : 1); ++desk) school.Receptions->push_back(ReceptionInfo::Create(desk));
        school.Arenas.emplace();
        if (crowded)
            school.Arenas = std::vector<ArenaInfo>{ArenaInfo::Create(0, ArenaType::Dart), ArenaInfo::Create(1, ArenaType::Fireball),
                                                   ArenaInfo::Create(2, ArenaType::Double)};
        for (ArenaInfo& arena : *school.Arenas) arena.GetAttributeInfo(ArenaAttribute::Count)->Level = 5;
        controller.SchoolState() = school;
        controller.EnterMode(std::make_unique<BusinessMode>(), {});
        const auto* mode = dynamic_cast<BusinessMode*>(controller.GameMode());
        for (int i = 0; i < 10 && !mode->Ready(); ++i) Frame();
        if (!mode->Ready()) return "the school scene did not show";
        return std::nullopt;
    }
    ~CrowdedSchool() {
        // The session and the framework go first: the data folder is removed once closed.
        m_Game.reset();
        m_App.reset();
        m_DataDir.reset();
    }

    void Frame() {
        m_App->Loop().Tick(Engine::Application::FrameSeconds);
        GameController::Instance().OnUpdate(static_cast<float>(Engine::Application::FrameSeconds), 0);
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) Frame();
    }
    [[nodiscard]] Engine::Application& App() { return *m_App; }

    [[nodiscard]] static double TraineeCount() {
        return static_cast<double>(GameEntry::Entity().GetEntities(TraineeAsset).size());
    }
    [[nodiscard]] static double TrainingCount() {
        const auto trainees = GameEntry::Entity().GetEntities(TraineeAsset);
        return static_cast<double>(std::count_if(trainees.begin(), trainees.end(), [](const auto* logic) {
            const auto* trainee = dynamic_cast<const Trainee*>(logic);
            return trainee != nullptr && trainee->CurrentStatus() == TraineeStatus::Training;
        }));
    }

private:
    template <typename TRow>
    static bool Load(const char* name) {
        std::ifstream in(KORVATH_SOURCE_DIR "/assets/Game/DataTables/" + std::string(name) + ".txt");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        return GameEntry::DataTable().CreateDataTable<TRow>().ParseText(text.str(), name, error);
    }

    std::optional<Engine::Application> m_App;
    // Closes the session (the school and its mode) before the framework goes.
    std::optional<GameBootstrap> m_Game;
    std::optional<Testing::TempFolder> m_DataDir;
};

}  // namespace Korvath::Bench
