// A headless game over a real preference file: the shipped tables, the stub form
// templates of tests/game/fixtures, and a data directory that survives Restart so
// a test can start the game a second time over what the first run saved.
#pragma once

#include "engine/core/Log.h"
#include "framework/ui/UIFormLogic.h"
#include "game/data/DRArena.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DRIncome.h"
#include "game/data/DRPara.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRUIForm.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameEntry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Korvath::Testing {

class StubSourceBarForm final : public Framework::UIFormLogic {};

class GameHarness {
public:
    explicit GameHarness(std::string name)
        : m_DataDir(std::filesystem::temp_directory_path() / ("korvath-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_DataDir);
        m_Listener = Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view line) {
            if (level >= Engine::LogLevel::Error) errors.emplace_back(line);
        });
        Start();
    }
    ~GameHarness() {
        Stop();
        Engine::Log::RemoveListener(m_Listener);
        std::filesystem::remove_all(m_DataDir);
    }

    void Start() {
        Engine::ApplicationOptions options;
        options.headless = true;
        options.dataDir = m_DataDir.string();
        options.assetsDir = KORVATH_SOURCE_DIR "/tests/game/fixtures/assets";
        options.generatedAssetsDir = KORVATH_BINARY_DIR "/assets";
        m_App = std::make_unique<Engine::Application>(options);
        ASSERT_EQ(m_App->Start(), 0);
        m_Game = std::make_unique<GameBootstrap>(*m_App);
        GameEntry::Components().Register<StubSourceBarForm>("StubSourceBarForm");
        GameEntry::UI().AddUIGroup("Bar", 10);
        Load<DRPara>("Para");
        Load<DRUIForm>("UIForm");
        Load<DRBuild>("Build");
        Load<DRArena>("Arena");
        Load<DRIncome>("Income");
        Load<DRReception>("Reception");
        Load<DRRecruit>("Recruit");
        Load<DRDecorate>("Decorate");
    }
    void Stop() {
        m_Game.reset();
        m_App.reset();
    }
    void Restart() {
        Stop();
        Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_App->Loop().Tick(Engine::Application::FrameSeconds);
    }

    [[nodiscard]] Engine::PreferenceStore& Store() { return m_App->Services().Preferences(); }
    [[nodiscard]] const std::filesystem::path& DataDir() const { return m_DataDir; }

    std::vector<std::string> errors;

private:
    template <typename TRow>
    void Load(const std::string& name) {
        std::ifstream file(std::string(KORVATH_SOURCE_DIR "/assets/Game/DataTables/") + name + ".txt");
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        ASSERT_TRUE(GameEntry::DataTable().CreateDataTable<TRow>().ParseText(text.str(), name, error)) << error;
    }

    std::filesystem::path m_DataDir;
    std::unique_ptr<Engine::Application> m_App;
    std::unique_ptr<GameBootstrap> m_Game;
    int m_Listener = 0;
};

}  // namespace Korvath::Testing
