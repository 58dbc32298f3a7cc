// A headless game on the real tables and arena templates, with a school of one
// arena, for the arena and facility tests.
#pragma once

#include "../HeadlessOptions.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenAnimation.h"
#include "game/data/DRArena.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DREntity.h"
#include "game/data/DRIncome.h"
#include "game/data/DRPara.h"
#include "game/data/DRRole.h"
#include "game/data/DRSound.h"
#include "game/entities/EntityExtension.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEntry.h"
#include "game/save/SchoolInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Korvath::Testing {

class ArenaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ApplicationOptions options = Testing::HeadlessOptions("korvath-arena-test");
        app = std::make_unique<Engine::Application>(options);
        ASSERT_EQ(app->Start(), 0);
        game = std::make_unique<GameBootstrap>(*app);
        LoadTable<DRBuild>("Build");
        LoadTable<DRArena>("Arena");
        LoadTable<DRDecorate>("Decorate");
        LoadTable<DRIncome>("Income");
        LoadTable<DRPara>("Para");
        LoadTable<DRRole>("Role");
        LoadTable<DREntity>("Entity");
        LoadTable<DRSound>("Sound");
        listener = Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view line) {
            if (level >= Engine::LogLevel::Error) errors.emplace_back(line);
        });
        GameController::Instance().SchoolState() = SchoolInfo::Create(1);
        // Everything the arenas attach to: a plain entity standing for the school scene.
        sceneId = EntityExtension::GenerateSerialId();
        GameEntry::Entity().ShowEntity<Entity>(sceneId, AssetUtility::GetEntityAsset("EmptyArena"), "Background", 0,
                                               Entity::Wrap(std::make_shared<GameSceneData>(sceneId, 1)));
        Frames(2);
    }
    void TearDown() override {
        GameController::Instance().SchoolState().reset();
        Engine::Log::RemoveListener(listener);
        game.reset();
        app.reset();
    }

    template <typename TRow>
    void LoadTable(const std::string& name) {
        std::ifstream file(KORVATH_SOURCE_DIR "/assets/Game/DataTables/" + name + ".txt");
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        ASSERT_TRUE(GameEntry::DataTable().CreateDataTable<TRow>().ParseText(text.str(), name, error)) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Loop().Tick(Engine::Application::FrameSeconds);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Engine::Application::FrameSeconds) + 1); }
    [[nodiscard]] static const DRBuild& Build(ArenaType type) {
        return *GameEntry::DataTable().GetDataTable<DRBuild>()->GetDataRow([type](const DRBuild& b) { return b.Type() == type; });
    }
    template <typename T>
    [[nodiscard]] T* Get(int id) const { return dynamic_cast<T*>(GameEntry::Entity().GetEntity(id)); }

    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<GameBootstrap> game;
    [[nodiscard]] static SchoolInfo& School() { return *GameController::Instance().SchoolState(); }
    int sceneId = 0;
    std::vector<std::string> errors;
    int listener = 0;
};

}  // namespace Korvath::Testing
