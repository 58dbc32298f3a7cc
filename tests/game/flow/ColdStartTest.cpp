/*
 * Boots the whole game headless, drives it frame by frame through the start-up procedures and
 * judges it by its log lines, progress steps, procedure variables and data tables. BootedGame owns
 * one run, and the tests advance it through Tick or RunUntil. The folder builders put asset trees
 * together from links to the real files with chosen ones replaced or left out, so a test can break
 * one input while the rest stays real. The game is reached through the static GameEntry, so the
 * tests keep one BootedGame alive at a time.
 */
#include "engine/core/Log.h"
#include "game/data/DRArena.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/entry/BuildDataComponent.h"
#include "game/flow/GameBootstrap.h"
#include "game/entry/GameEntry.h"
#include "game/flow/LoadingScreen.h"
#include "game/session/SoundExtension.h"
#include "game/session/events/ProgressEventArgs.h"
#include "game/flow/procedures/ProcedureChangeScene.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/flow/procedures/ProcedurePreload.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Korvath;
namespace fs = std::filesystem;

namespace {

const std::string SplashScene = "Assets/Game/Scenes/Splash.scene.json";
const std::string MainScene = "Assets/Game/Scenes/Main.scene.json";

// A whole game, headless, over an asset folder and a fresh preference store;
// it records every log line and every progress step.
class BootedGame {
public:
    // The order of the steps matters. The log listener is added before the application exists, so
    // its start-up lines are recorded too. The progress subscription needs the event component
    // that GameBootstrap brings up, and has to be in place before StartGame or the first steps
    // could be missed.
    explicit BootedGame(const fs::path& assetsDir, const fs::path& generatedDir = KORVATH_BINARY_DIR "/assets") {
        Engine::ApplicationOptions options;
        options.headless = true;
        options.dataDir = m_DataDir.String();
        options.assetsDir = assetsDir.string();
        options.generatedAssetsDir = generatedDir.string();
        options.language = "en";
        Engine::Log::SetConsoleEnabled(false);
        m_Listener = Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view line) {
            lines.emplace_back(level, std::string(line));
        });
        m_App = std::make_unique<Engine::Application>(options);
        // Carrying on without a started application would crash the test instead of failing it.
        if (m_App->Start() != 0) throw std::runtime_error("the headless application did not start");
        m_Game = std::make_unique<GameBootstrap>(*m_App);
        m_Progress = GameEntry::Event().Subscribe<ProgressEventArgs>([this](const ProgressEventArgs& p) {
            // The casts drop the fraction, so a step reads "20/21" and can be compared as text.
            progress.push_back(std::to_string(static_cast<int>(p.Current)) + "/" + std::to_string(static_cast<int>(p.Total)));
        });
        ProcedureMain::ControllerHooks controller;
        controller.onEnter = [this](ProcedureMain&) { ++controllerEnters; };
        controller.onUpdate = [this](float, float) { ++controllerUpdates; };
        m_Game->StartGame(std::move(controller));
    }
    ~BootedGame() {
        // The game goes first because it was built on a reference to the application. The listener
        // goes last, so lines logged during the shutdown are still recorded, and quietly, as the
        // console comes back only after that.
        m_Game.reset();
        m_App.reset();
        Engine::Log::RemoveListener(m_Listener);
        Engine::Log::SetConsoleEnabled(true);
    }

    // Each frame advances by the same FrameSeconds, so tests count frames and do not depend on the
    // speed of the machine.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_App->Loop().Tick(Engine::Application::FrameSeconds);
    }
    // Looks before each tick, so it returns on the frame that entered the procedure without
    // running another. The check after the loop covers the last tick: a limit of 300 means at most
    // 300 ticks and 301 looks. With no current procedure the cast gives null and the search goes
    // on.
    template <typename TProcedure>
    [[nodiscard]] bool RunUntil(int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (dynamic_cast<TProcedure*>(GameEntry::Procedure().CurrentProcedure())) return true;
            Tick();
        }
        return dynamic_cast<TProcedure*>(GameEntry::Procedure().CurrentProcedure()) != nullptr;
    }
    [[nodiscard]] Framework::FsmVariables& Variables() { return GameEntry::Procedure().Owner()->Variables(); }
    // Keeps the logged order. The comparison takes in the higher levels as well, so asking for
    // Info also returns warnings and errors.
    [[nodiscard]] std::vector<std::string> Lines(Engine::LogLevel atLeast) const {
        std::vector<std::string> result;
        for (const auto& [level, text] : lines)
            if (level >= atLeast) result.push_back(text);
        return result;
    }

    std::vector<std::pair<Engine::LogLevel, std::string>> lines;
    std::vector<std::string> progress;
    int controllerEnters = 0;
    int controllerUpdates = 0;

private:
    // Declared before the application, so it is destroyed after it, even when the constructor
    // throws.
    Testing::TempFolder m_DataDir{"korvath-coldstart"};
    int m_Listener = 0;
    std::unique_ptr<Engine::Application> m_App;
    std::unique_ptr<GameBootstrap> m_Game;
    Framework::EventSubscription m_Progress;
};

// The real assets with some tables replaced: a table given no text is missing.
Testing::TempFolder AssetsWithTables(const std::map<std::string, std::optional<std::string>>& tables) {
    const fs::path source = KORVATH_SOURCE_DIR "/assets";
    Testing::TempFolder folder("korvath-assets");
    const fs::path& root = folder.Path();
    // The table folder has to be a real directory. Were it a link like its neighbours, the
    // replaced tables would be written into the source assets.
    fs::create_directories(root / "Game" / "DataTables");
    fs::create_directory_symlink(source / "fonts", root / "fonts");
    for (const auto& entry : fs::directory_iterator(source / "Game"))
        if (entry.path().filename() != "DataTables") fs::create_directory_symlink(entry.path(), root / "Game" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(source / "Game" / "DataTables")) {
        const std::string table = entry.path().stem().string();
        const auto it = tables.find(table);
        // A table not in the map is linked to the real file, and one with text becomes a new file
        // of its own. The loop walks the source folder, so a name that matches no real table
        // changes nothing.
        if (it == tables.end()) fs::create_symlink(entry.path(), root / "Game" / "DataTables" / entry.path().filename());
        else if (it->second) std::ofstream(root / "Game" / "DataTables" / entry.path().filename()) << *it->second;
    }
    return folder;
}

// The generated atlases without one of them.
Testing::TempFolder AtlasesWithout(const std::string& atlas) {
    const fs::path source = KORVATH_BINARY_DIR "/assets";
    Testing::TempFolder folder("korvath-atlases");
    const fs::path& root = folder.Path();
    // Only the atlas folder is rebuilt here; anything else among the generated assets is not
    // carried over.
    fs::create_directories(root / "Game" / "SpriteAtlas");
    for (const auto& entry : fs::directory_iterator(source / "Game" / "SpriteAtlas"))
        if (entry.path().stem() != atlas) fs::create_symlink(entry.path(), root / "Game" / "SpriteAtlas" / entry.path().filename());
    return folder;
}

// Matches expected as a subsequence: other lines may lie between, but the order must hold. With
// lines A, X, B the list A, B is found, while B, A stops after B and reports A as missing. One
// line satisfies at most one entry, so an entry listed twice needs two lines. On success missing
// is left alone.
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected, std::string& missing) {
    std::size_t at = 0;
    for (const std::string& line : lines)
        if (at < expected.size() && line == expected[at]) ++at;
    if (at < expected.size()) missing = expected[at];
    return at == expected.size();
}

}  // namespace

TEST(ColdStart, RunsTheChainToTheMainProcedureWithEveryStepCountedAndLogged) {
    BootedGame game(KORVATH_SOURCE_DIR "/assets");
    ASSERT_TRUE(game.RunUntil<ProcedureMain>(300));
    // Both counters have to be read now, on the frame that entered the main procedure, because
    // they are gone by the later checks. The loaded count is still one short of the total at this
    // point.
    EXPECT_EQ(game.Variables().GetInt("PreloadResourceCount"), 21);
    EXPECT_EQ(game.Variables().GetInt("LoadedResourceCount"), 20);
    // A screen that counts one step too many still ends the loading.
    auto* main = GameEntry::Procedure().GetProcedure<ProcedureMain>();
    main->FireProgressEvent();
    game.Tick();

    std::vector<std::string> steps;
    for (int i = 1; i <= 21; ++i) steps.push_back(std::to_string(i) + "/21");
    // The extra step fired above is reported past the total; it is neither clamped nor dropped.
    steps.push_back("22/21");
    EXPECT_EQ(game.progress, steps);

    std::vector<std::string> expected{"Init sound settings complete.", "Init resources complete.",
                                      "Load scene '" + SplashScene + "' OK.",
                                      "Load config 'Assets/Game/Configs/DefaultConfig.txt' OK."};
    // Tables are expected to finish in the order of DataTableNames, so a change to that list moves
    // these lines with it.
    for (const std::string_view table : ProcedurePreload::DataTableNames)
        expected.push_back("Load data table 'Assets/Game/DataTables/" + std::string(table) + ".txt' OK.");
    expected.push_back("Load scene '" + MainScene + "' update, progress '100.00 %'.");
    expected.push_back("Load scene '" + MainScene + "' OK.");
    std::string missing;
    EXPECT_TRUE(InOrder(game.Lines(Engine::LogLevel::Info), expected, missing)) << "missing or out of order: " << missing;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(game.Lines(Engine::LogLevel::Warning).empty()) << game.Lines(Engine::LogLevel::Warning).front();

    // The main procedure took over: the counters are gone, the music started,
    // the scene objects were found, and the splash is unloaded on the next frame.
    EXPECT_FALSE(game.Variables().Has("PreloadResourceCount"));
    EXPECT_EQ(game.Variables().GetInt("PreviousBackgroundMusicId"), 1);
    EXPECT_EQ(*game.Variables().GetString("CurrentSceneName"), MainScene);
    EXPECT_NE(GameEntry::MoveCamera(), nullptr);
    EXPECT_NE(GameEntry::GlobalLight(), nullptr);
    ASSERT_TRUE(GameEntry::BuildData().BuildInfo().has_value());
    EXPECT_EQ(GameEntry::BuildData().BuildInfo()->InternalGameVersion, 1);
    game.Tick(2);
    EXPECT_EQ(GameEntry::Scene().GetLoadedSceneAssetNames(), std::vector<std::string>{MainScene});
    EXPECT_EQ(game.controllerEnters, 1);
    // One tick after the extra step and two just above make three. The frame that entered the main
    // procedure ran no controller update.
    EXPECT_EQ(game.controllerUpdates, 3) << "the controller runs every frame of the main procedure";

    // Once loading is over a further step is nothing.
    main->FireProgressEvent();
    game.Tick();
    // Still the 21 regular steps and the one extra from before.
    EXPECT_EQ(game.progress.size(), 22u);
}

TEST(ColdStart, UpgradableRowsFindTheirNextLevelInTheLoadedTables) {
    BootedGame game(KORVATH_SOURCE_DIR "/assets");
    ASSERT_TRUE(game.RunUntil<ProcedureMain>(300));
    auto& tables = GameEntry::DataTable();

    // Desks have their own levels: desk 1's next level is never desk 0's.
    const auto* reception = tables.GetDataTable<DRReception>();
    // Both desks have a row at level 1, so a search for the next level that ignored the index
    // would give one of them the other's row.
    for (const int index : {0, 1}) {
        const DRReception* first = reception->GetDataRow([&](const DRReception& r) { return r.Index() == index && r.Level() == 1; });
        ASSERT_NE(first, nullptr) << index;
        const auto next = first->GetNextUpgradeInfo();
        ASSERT_NE(next, nullptr);
        const auto* row = dynamic_cast<const DRReception*>(next.get());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Index(), index);
        EXPECT_EQ(row->Level(), 2);
        EXPECT_EQ(row->Attribute(), -1);
    }
    // The predicate accepts every row, so back() is the last one in the table's order. At the top
    // level there is no next row, and the answer is null.
    const DRRecruit* topRecruit = tables.GetDataTable<DRRecruit>()->GetDataRows([](const DRRecruit&) { return true; }).back();
    EXPECT_EQ(topRecruit->GetNextUpgradeInfo(), nullptr);
    const DRRecruit* firstRecruit = tables.GetDataTable<DRRecruit>()->MinIdDataRow();
    ASSERT_NE(firstRecruit->GetNextUpgradeInfo(), nullptr);
    EXPECT_EQ(firstRecruit->GetNextUpgradeInfo()->Level(), firstRecruit->Level() + 1);

    const auto* arena = tables.GetDataTable<DRArena>();
    // Arena rows differ by attribute as well as by level. The next level has to keep both the
    // build id and attribute 2, and not just be some row of level 2.
    const DRArena* speed = arena->GetDataRow([](const DRArena& r) { return r.Attribute() == 2 && r.Level() == 1; });
    ASSERT_NE(speed, nullptr);
    const auto* next = dynamic_cast<const DRArena*>(speed->GetNextUpgradeInfo().get());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->BuildId(), speed->BuildId());
    EXPECT_EQ(next->Attribute(), 2);
    EXPECT_EQ(next->Level(), 2);
}

TEST(ColdStart, SoundGroupsAreCheckedAndSettingsSavedAtOnce) {
    BootedGame game(KORVATH_SOURCE_DIR "/assets");
    game.Tick();
    // A name that fits no group gets the quiet answer, muted or volume 0, and one error line. The
    // error list is compared whole, so an error during the boot would fail this test as well.
    EXPECT_TRUE(SoundExtension::IsMuted(""));
    EXPECT_EQ(SoundExtension::GetVolume("Nope"), 0);
    EXPECT_EQ(game.Lines(Engine::LogLevel::Error),
              (std::vector<std::string>{"Sound group is invalid.", "Sound group 'Nope' is invalid."}));
    SoundExtension::SetVolume("Music", 0.5f);
    SoundExtension::Mute("Sound", true);
    // Read from the settings directly, not through SoundExtension, to show that the values were
    // stored. The defaults 0 and false differ from what is expected, so a key that was not written
    // fails.
    EXPECT_FLOAT_EQ(GameEntry::Setting().GetFloat("Setting.MusicVolume", 0), 0.5f);
    EXPECT_TRUE(GameEntry::Setting().GetBool("Setting.SoundMuted", false));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume("Music"), 0.5f);
    EXPECT_TRUE(SoundExtension::IsMuted("Sound"));
    // An id without a row gives an empty result and a warning, not an error.
    EXPECT_FALSE(SoundExtension::PlaySound(999).has_value());
    EXPECT_EQ(game.Lines(Engine::LogLevel::Warning).back(), "Can not load sound '999' from data table.");
}

TEST(ColdStart, ABrokenAssetStopsThePreloadWithTheFileNamedInTheLogAndOnTheLoadingScreen) {
    struct Case {
        const char* name;
        std::map<std::string, std::optional<std::string>> tables;
        // Left empty, the case uses the generated atlases as they are.
        std::string missingAtlas;
        std::string error;  // part of the logged error
        // Looked for in the loading screen's message. It is kept apart from the error because the
        // atlas error names only 'Role', while the screen has to give the full path.
        std::string asset;
    };
    const std::vector<Case> cases{
        {"missing", {{"Arena", std::nullopt}}, "", "Can not load data table 'Assets/Game/DataTables/Arena.txt'",
         "Assets/Game/DataTables/Arena.txt"},
        {"malformed", {{"Recruit", "# Comment\tId\tLevel\tPara\tCost\n\t1\t1\t12\t100\n\t2\t2\tfast\t200\n"}}, "",
         "Assets/Game/DataTables/Recruit.txt: line 3, column 3 'fast'", "Assets/Game/DataTables/Recruit.txt"},
        {"zero", {{"Recruit", "\t1\t1\t0\t100\n"}}, "", "Assets/Game/DataTables/Recruit.txt: line 1, column 3 '0",
         "Assets/Game/DataTables/Recruit.txt"},
        {"atlas", {}, "Role", "Can not load sprite atlas 'Role'", "Assets/Game/SpriteAtlas/Role.spriteatlas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Testing::TempFolder assets = AssetsWithTables(c.tables);
        const std::optional<Testing::TempFolder> withoutAtlas =
            c.missingAtlas.empty() ? std::nullopt : std::optional(AtlasesWithout(c.missingAtlas));
        {
            BootedGame game(assets.Path(), withoutAtlas ? withoutAtlas->Path() : fs::path(KORVATH_BINARY_DIR "/assets"));
            // The procedure must not be reached, so all 120 frames run, which gives the failing
            // load time to be reported before the checks below.
            EXPECT_FALSE(game.RunUntil<ProcedureChangeScene>(120)) << "the start-up waits in the preload";
            EXPECT_NE(dynamic_cast<ProcedurePreload*>(GameEntry::Procedure().CurrentProcedure()), nullptr);
            const auto errors = game.Lines(Engine::LogLevel::Error);
            const bool logged = std::any_of(errors.begin(), errors.end(), [&](const std::string& l) { return l.find(c.error) != std::string::npos; });
            EXPECT_TRUE(logged) << (errors.empty() ? "no error" : errors.back());
            // A good start also shows 20 loaded when it enters the main procedure, so it is the
            // failure and not a short count that holds the preload here.
            EXPECT_EQ(game.progress.back(), "20/21") << "a failed load counts as a step too";
            const auto* screen = GameEntry::Scene().Root().GetComponentInChildren<LoadingScreen>(true);
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->Failed());
            EXPECT_NE(screen->Message().find(c.asset), std::string::npos) << screen->Message();
        }
    }
}

TEST(ColdStart, TheSceneRowDecidesWhatIsLoadedAndWhetherMusicStarts) {
    struct Case {
        const char* name;
        // Replaces the whole scene table: id, scene name and background music id, each after a
        // tab.
        std::string sceneTable;
        bool reachesMain;
        int music;            // "PreviousBackgroundMusicId" once in the main procedure
        int splashLoads;      // how often the splash scene was loaded
        std::string warning;  // the last warning, if any
    };
    // The silent row has music 0, so the variable reads 0. The same-scene row names the splash
    // scene, which is already loaded and must not be loaded again. The last table has only row 2,
    // so looking up scene 1 fails, the start-up stays in the scene change, and the music 1 of the
    // other row is not taken.
    const std::vector<Case> cases{
        {"silent", "\t1\tMain\t0\n", true, 0, 1, ""},
        {"same-scene", "\t1\tSplash\t2\n", true, 2, 1, ""},
        {"no-row", "\t2\tMain\t1\n", false, 0, 1, "Can not load scene '1' from data table."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Testing::TempFolder assets = AssetsWithTables({{"Scene", c.sceneTable}});
        {
            BootedGame game(assets.Path());
            EXPECT_EQ(game.RunUntil<ProcedureMain>(120), c.reachesMain);
            if (!c.reachesMain) {
                EXPECT_NE(dynamic_cast<ProcedureChangeScene*>(GameEntry::Procedure().CurrentProcedure()), nullptr);
            }
            EXPECT_EQ(game.Variables().GetInt("PreviousBackgroundMusicId"), c.music);
            const auto info = game.Lines(Engine::LogLevel::Info);
            // Counts over the whole run, so a second load of the splash scene would show as 2.
            EXPECT_EQ(std::count(info.begin(), info.end(), "Load scene '" + SplashScene + "' OK."), c.splashLoads);
            const auto warnings = game.Lines(Engine::LogLevel::Warning);
            EXPECT_EQ(warnings.empty() ? "" : warnings.back(), c.warning);
        }
    }
}
