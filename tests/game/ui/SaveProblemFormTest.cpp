// A save file that does not read, met at start: the game plays a new school in
// memory under a panel that names the reason and the file; starting over keeps
// the old file aside and saves from then on, playing on saves nothing.
#include "../GameTestHost.h"

#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace Korvath {
namespace {

namespace fs = std::filesystem;

// Put where the database belongs, so the game meets a file that is not SQLite. The tests compare
// whole files with it to see that nothing was changed.
const std::string kJunk = "this is not a database, but it is somebody's progress";

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty, which then
// fails the comparison with the junk.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SaveProblemFormTest : public ::testing::Test, public Testing::GameTestHost {
protected:
    // The game is started in SetUp() and not here, because the junk file must be in place first.
    SaveProblemFormTest() : GameTestHost({.name = "korvath-save-problem"}, false) {}
    void SetUp() override {
        // The temporary stream closes at the end of this statement, so the junk is fully written
        // before Start() runs.
        std::ofstream(DataDir() / Engine::SqlitePreferenceStore::FileName, std::ios::binary) << kJunk;
        ASSERT_NO_FATAL_FAILURE(Start());
        Game().StartGame();
        ASSERT_TRUE(FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SaveProblemForm); }, 600));
        // Points into the open form, so it has to be fetched again whenever the panel is reopened.
        panel = &UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SaveProblemForm)->GetNode();
        Frames(30);  // opened and settled
    }
    // Also runs after tests that have called Stop() themselves, so a second Stop() must do no
    // harm.
    void TearDown() override { Stop(); }
    std::string TextAt(const char* path) const { return panel->Find(path)->GetComponent<Engine::Text>()->GetText(); }
    static bool PanelOpen() { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SaveProblemForm); }

    Engine::Node* panel = nullptr;
};

TEST_F(SaveProblemFormTest, NamesTheReasonAndTheFileAndLeavesTheFileAlone) {
    // The name is spelled out here, so renaming the store's file makes this test fail.
    const std::string file = (DataDir() / "prefs.sqlite").string();
    EXPECT_NE(TextAt("Frame/TxtReason").find("not a database"), std::string::npos) << TextAt("Frame/TxtReason");
    EXPECT_NE(TextAt("Frame/TxtFile").find(file), std::string::npos) << TextAt("Frame/TxtFile");
    // Stops the test when there is no failure to read, since the next line dereferences it.
    ASSERT_TRUE(GameEntry::Setting().SaveFailure().has_value());
    EXPECT_EQ(*GameEntry::Setting().SaveFailure(), Engine::StoreFailure::Damaged);
    EXPECT_TRUE(ReadFile(file) == kJunk);
}

TEST_F(SaveProblemFormTest, StartingOverKeepsTheOldFileAsideAndSavesTheNewSchool) {
    Tap(*panel->Find("Frame/BtnStartOver"));
    ASSERT_TRUE(FramesUntil([] { return !PanelOpen(); }));
    EXPECT_FALSE(GameEntry::Setting().SaveFailure().has_value()) << "saving again";
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(DataDir()))
        if (entry.path().string().ends_with(".aside")) aside.push_back(entry.path());
    // Exactly one file may be set aside, and the check must stop the test before the first element
    // is read.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == kJunk) << "kept as it was";
    GameController::Instance().AddCoin(5);
    // The game has to be done with its store before the test opens the same file.
    Stop();
    const auto store = Engine::SqlitePreferenceStore::Open(DataDir());
    // The 5 coins added above on top of the 1000 the new school had.
    EXPECT_EQ(store->GetString("CoinCount"), "1005") << "the new school was saved";
    EXPECT_FALSE(store->GetString("SchoolInfo_1").empty());
}

TEST_F(SaveProblemFormTest, PlayingOnOrTheBackKeyClosesThePanelAndSavesNothing) {
    // Both ways run in one game session: the first round uses the panel from SetUp(), the second
    // opens it again and so also shows that the failure outlasts a closed panel.
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "play on");
        if (!PanelOpen()) {
            ASSERT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SaveProblemForm));
            ASSERT_TRUE(FramesUntil([] { return PanelOpen(); }));
            panel = &UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SaveProblemForm)->GetNode();
            Frames(30);
        }
        if (backKey) {
            Input({.type = Engine::InputEventType::KeyDown, .key = Engine::Key::Back});
            Frames(1);
            Input({.type = Engine::InputEventType::KeyUp, .key = Engine::Key::Back});
        } else {
            Tap(*panel->Find("Frame/BtnPlayOn"));
        }
        ASSERT_TRUE(FramesUntil([] { return !PanelOpen(); }));
        // Gives the game something to save in each round, so that the untouched file at the end
        // means something.
        GameController::Instance().AddCoin(5);
        EXPECT_EQ(*GameEntry::Setting().SaveFailure(), Engine::StoreFailure::Damaged) << "still not saving";
    }
    // Stopped before the file is compared, so a save made on shutdown would show as well.
    Stop();
    EXPECT_TRUE(ReadFile(DataDir() / "prefs.sqlite") == kJunk);
}

}  // namespace
}  // namespace Korvath
