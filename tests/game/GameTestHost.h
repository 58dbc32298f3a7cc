// The one way the game's tests start a game: a headless application over a data
// folder of the test's own (removed at the end), the game built on it, the
// tables the test names read straight in (the start-up chain is not run unless
// the test starts it), and the session the test opens. Restart keeps the data
// folder, so a test can start the game again over what the first run saved.
// It also holds the fingers that tap at a node's place on the screen and a
// record of the error lines logged while it lives.
#pragma once

#include "testing/TempFolder.h"

#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/localization/LocalizationManager.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/entry/GameEntry.h"
#include "game/school/BusinessMode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Korvath::Testing {

enum class TestAssets { Shipped, Fixtures };

// The shipped tables the school needs, and those the screens add to them.
inline const std::vector<std::string> SchoolTables = {"Entity", "Para",  "Recruit", "Role",     "Reception",
                                                      "Build",  "Arena", "Income",  "Decorate", "Sound"};
inline const std::vector<std::string> ScreenTables = {"UIForm",    "Build",   "Sound", "Para",   "UI",
                                                      "Reception", "Recruit", "Arena", "Income", "Decorate"};

struct HostOptions {
    TestAssets assets = TestAssets::Shipped;
    std::string language = "en";
    // Shipped tables (by their file name in DataTables/) read at every start.
    std::vector<std::string> tables;
    // The shipped screen terms, read at every start.
    bool terms = false;
    // False: only the application, without the game on it.
    bool game = true;
    // A prefix for the data folder's name, to tell the folders apart.
    std::string name = "korvath-test";
    // How the desktop bridge answers reward videos (--ads).
    Engine::DesktopAdAnswer ads = Engine::DesktopAdAnswer::None;
    // The time away the next start plays (--away); none: the saved mark's.
    std::optional<double> away;
};

[[nodiscard]] inline std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(std::string(KORVATH_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

[[nodiscard]] inline std::string ReadTable(const std::string& name) { return ReadSourceFile("assets/Game/DataTables/" + name + ".txt"); }

// Replaces the table with these rows (a shipped table changed by the test).
template <typename TRow>
void LoadTable(const std::string& name, const std::string& text) {
    (void)GameEntry::DataTable().DestroyDataTable<TRow>();
    std::string error;
    ASSERT_TRUE(GameEntry::DataTable().CreateDataTable<TRow>().ParseText(text, name, error)) << error;
}
template <typename TRow>
void LoadTable(const std::string& name) {
    LoadTable<TRow>(name, ReadTable(name));
}

class GameTestHost {
public:
    // Starts at once unless told to wait (a fixture starts it in SetUp, where a failure can stop the test).
    explicit GameTestHost(HostOptions options = {}, bool startNow = true) : m_Options(std::move(options)), m_DataDir(m_Options.name) {
        m_Listener = Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view line) {
            if (level >= Engine::LogLevel::Error) errors.emplace_back(line);
        });
        if (startNow) Start();
    }
    ~GameTestHost() {
        Stop();
        Engine::Log::RemoveListener(m_Listener);
    }
    GameTestHost(const GameTestHost&) = delete;
    GameTestHost& operator=(const GameTestHost&) = delete;

    [[nodiscard]] static Engine::ApplicationOptions Options(const std::string& dataDir, TestAssets assets = TestAssets::Shipped) {
        Engine::ApplicationOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        options.language = "en";
        options.assetsDir = assets == TestAssets::Shipped ? KORVATH_SOURCE_DIR "/assets" : KORVATH_SOURCE_DIR "/tests/game/fixtures/assets";
        options.generatedAssetsDir = KORVATH_BINARY_DIR "/assets";
        return options;
    }

    void Start() {
        Engine::ApplicationOptions options = Options(m_DataDir.String(), m_Options.assets);
        options.language = m_Options.language;
        options.ads = m_Options.ads;
        options.awaySeconds = m_Options.away;
        m_App = std::make_unique<Engine::Application>(options);
        ASSERT_EQ(m_App->Start(), 0);
        if (!m_Options.game) return;
        m_Game = std::make_unique<GameBootstrap>(*m_App);
        for (const std::string& name : m_Options.tables) {
            Framework::DataTableBase* table = GameEntry::DataTable().CreateDataTable("Korvath.DR" + name);
            ASSERT_NE(table, nullptr) << "no row type for table " << name;
            std::string error;
            ASSERT_TRUE(table->ParseText(ReadTable(name), name, error)) << error;
        }
        if (m_Options.terms) {
            std::string error;
            ASSERT_TRUE(GameEntry::Localization().ParseData(ReadSourceFile("assets/Game/Localization/UI.txt"), "UI", error)) << error;
        }
    }
    // Starts the game over the data folder as the executable does, the random
    // source seeded first, and runs frames until the main procedure has begun.
    void StartLikeTheExecutable(std::uint64_t seed) {
        Engine::Random::Seed(seed);
        ASSERT_NO_FATAL_FAILURE(Start());
        m_Game->StartGame();
        ASSERT_TRUE(FramesUntil([] { return dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure()) != nullptr; }, 600));
    }
    // The time away the next starts play, whatever the saved mark and the machine's speed tell.
    void StateTimeAway(std::optional<double> seconds) { m_Options.away = seconds; }
    void Stop() {
        m_Game.reset();
        m_App.reset();
    }
    void Restart() {
        Stop();
        Start();
    }

    // The start of a game over what the data folder holds (a first start when it is empty).
    GameController& OpenSession() { return m_Game->OpenSession(); }
    void CloseSession() { m_Game->CloseSession(); }
    [[nodiscard]] GameController& Session() { return GameController::Instance(); }

    [[nodiscard]] Engine::Application& App() { return *m_App; }
    [[nodiscard]] GameBootstrap& Game() { return *m_Game; }
    [[nodiscard]] Engine::PreferenceStore& Store() { return m_App->Services().Preferences(); }
    [[nodiscard]] const std::filesystem::path& DataDir() const { return m_DataDir.Path(); }

    void Frames(int count = 1, double step = Engine::Application::FrameSeconds) {
        for (int i = 0; i < count; ++i) m_App->Loop().Tick(step);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Engine::Application::FrameSeconds) + 1); }
    // Runs frames until the condition holds; false after the limit.
    template <typename F>
    bool FramesUntil(F&& condition, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frames();
        }
        return condition();
    }

    // The school stands and takes taps: its scene shown, its bar open, and the
    // time it ran during a mini-game played through.
    [[nodiscard]] static bool SchoolStands() {
        const GameController* session = GameController::Current();
        const BusinessMode* school = session != nullptr ? session->Mode<BusinessMode>() : nullptr;
        return school != nullptr && school->GameScene() != nullptr && session->SourceBarFormSerialId() &&
               (session->Offline() == nullptr || !session->Offline()->CatchingUp());
    }

    // The centre of the node's rectangle in design pixels.
    [[nodiscard]] static Engine::Vector2 ScreenPosition(const Engine::Node& node) {
        const Engine::Rect& r = node.GetComponent<Engine::RectTransform>()->GetRect();
        return Engine::Canvas::ToCanvasSpace(node).Apply({r.x + r.width / 2, r.y + r.height / 2});
    }
    void Press(Engine::Vector2 at, int finger = 1) { Input({.type = Engine::InputEventType::TouchBegan, .fingerId = finger, .position = at}); }
    void Release(Engine::Vector2 at, int finger = 1) { Input({.type = Engine::InputEventType::TouchEnded, .fingerId = finger, .position = at}); }
    void Tap(const Engine::Node& node) { TapAt(ScreenPosition(node)); }
    void TapAt(Engine::Vector2 at) {
        Press(at);
        Frames();
        Release(at);
        Frames();
    }
    void Input(const Engine::InputEvent& event) { m_App->Services().Input().Enqueue(event); }

    std::vector<std::string> errors;

private:
    HostOptions m_Options;
    TempFolder m_DataDir;
    int m_Listener = 0;
    std::unique_ptr<Engine::Application> m_App;
    std::unique_ptr<GameBootstrap> m_Game;
};

}  // namespace Korvath::Testing
