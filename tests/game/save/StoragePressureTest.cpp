// The whole game on storage that pushes back: a volume of 1 MB, a full disk and
// a read-only folder at start, a save from a newer version, a reset while
// another game holds the folder. Each runs the real executable.
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "testing/SmallVolume.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace Korvath {
namespace {

namespace fs = std::filesystem;

// Three arenas at high levels and three desks: income every few frames, so
// that ten minutes make many hundreds of commits.
constexpr const char* kBusySchool =
    R"({"Id":1,"Arenas":[)"
    R"({"Index":0,"Type":1,"AnimationIndex":2,"Decorations":[],"Attributes":[{"Attribute":1,"Level":5},{"Attribute":3,"Level":8},{"Attribute":2,"Level":8}]},)"
    R"({"Index":1,"Type":2,"AnimationIndex":2,"Decorations":[],"Attributes":[{"Attribute":1,"Level":5},{"Attribute":3,"Level":8},{"Attribute":2,"Level":8}]},)"
    R"({"Index":2,"Type":3,"AnimationIndex":2,"Decorations":[],"Attributes":[{"Attribute":1,"Level":5},{"Attribute":3,"Level":8},{"Attribute":2,"Level":8}]}],)"
    R"("Receptions":[{"Index":0,"Level":10},{"Index":1,"Level":10},{"Index":2,"Level":10}],"Recruit":{"Level":20}})";

// exitCode stays -1 when the pipe could not be opened, so a run that never started cannot pass for
// a clean exit. output holds stdout and stderr together, in the order they reached the pipe.
struct GameRun {
    int exitCode = -1;
    std::string output;
};

// korvath with these arguments (and a shell prefix, e.g. a ulimit), stdin from input.
GameRun RunGame(const std::string& args, const std::string& prefix = "", const std::string& input = "") {
    // The prefix comes first, so that its limits hold in the shell that then starts the game. The
    // two SDL assignments stand directly before the program and apply to it alone. Without an
    // input file stdin is /dev/null, so a question from the game meets end of file and does not
    // wait for a terminal.
    const std::string command = prefix + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " KORVATH_BINARY_DIR "/korvath " + args +
                                " < " + (input.empty() ? "/dev/null" : input) + " 2>&1";
    // The whole command stands in single quotes for bash, so neither args nor prefix may contain
    // one. Double quotes pass through, as in the trap below.
    FILE* pipe = ::popen(("bash -c '" + command + "'").c_str(), "r");
    GameRun run;
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // Reading to end of file comes before this wait, otherwise a game with much output could block
    // on a full pipe.
    const int status = ::pclose(pipe);
    // A death by signal is reported the way a shell does it: signal 9 gives 137, which no check
    // for 0 accepts.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Writes a minimal save straight into the store. The handle is local and gone on return, before a
// test starts the game on the folder or takes a snapshot of it.
void SeedSave(const fs::path& dir, int version = 1, const std::string& school = kBusySchool) {
    auto store = Engine::SqlitePreferenceStore::Open(dir);
    store->SetInt("GameVersion", version);
    store->SetString("CoinCount", "1000");
    store->SetString("JadeCoin", "10");
    store->SetString("SchoolInfo_1", school);
}

std::map<std::string, std::string> ReadValues(const fs::path& dir) {
    auto store = Engine::SqlitePreferenceStore::Open(dir);
    std::map<std::string, std::string> values;
    // All three keys are put in the map whatever the store holds, so at() on them cannot throw and
    // comparing two maps compares every one. A deleted coin count reads as an empty string, which
    // the reset test relies on.
    for (const char* key : {"CoinCount", "SchoolInfo_1", "CoinCount.LastGood"}) values[key] = store->GetString(key);
    return values;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators copy raw bytes and skip no whitespace. A file that cannot be opened
    // yields an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file in the folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // The keys are bare file names, so tests can look up "prefs.sqlite" and two snapshots compare
    // without their paths.
    for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

// Plays the same save with the same seed on tight and on roomy storage and compares what each
// holds afterwards. The roomy run is the measure: a commit lost at the end of the tight one shows
// as a difference.
TEST(StoragePressure, AOneMegabyteVolumePlayedForTenMinutesSavesToTheEnd) {
    Testing::SmallVolume small(1024 * 1024, "korvath-1mb");
    const Testing::TempFolder roomy("korvath-roomy");
    // Where no file system can be mounted, a file limit of 256 KB stands in: a log
    // that grows a page per commit runs into it within the ten minutes.
    const fs::path smallDir = small.Mounted() ? small.Path() / "data" : roomy / "limited";
    // Bash counts ulimit -f in blocks of 1024 bytes, so 256 is 256 KB. Ignoring XFSZ is inherited
    // by the game and turns a write past the limit into an error it can handle; by default the
    // signal would kill it.
    const std::string limit = small.Mounted() ? "" : "trap \"\" XFSZ; ulimit -f 256;";
    SeedSave(smallDir);
    SeedSave(roomy / "data");
    const std::string play = " --headless --seconds 600 --seed 11 --data-dir ";
    const GameRun tight = RunGame(play + smallDir.string(), limit);
    const GameRun roomyRun = RunGame(play + (roomy / "data").string());
    ASSERT_EQ(tight.exitCode, 0) << tight.output;
    ASSERT_EQ(roomyRun.exitCode, 0) << roomyRun.output;
    EXPECT_EQ(tight.output.find("cannot be saved"), std::string::npos) << tight.output;
    const auto saved = ReadValues(smallDir);
    EXPECT_EQ(saved, ReadValues(roomy / "data")) << "the small volume saved every coin to the end";
    // The save starts at 1000 coins. Without this bound two runs that earned nothing would also
    // match.
    EXPECT_GT(std::stod(saved.at("CoinCount")), 100000) << "the school earned all along";
}

// One start condition. The name becomes the end of the test's name, so it may hold only letters,
// digits and underscores.
struct StartCase {
    const char* name;
    bool withSave;
    bool readOnly;  // else full
};

class StartsInMemory : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartsInMemory, PlaysOnSaysItCannotSaveAndLeavesTheFolderAsItWas) {
    const StartCase& c = GetParam();
    Testing::SmallVolume volume(256 * 1024, "korvath-start");
    if (!volume.Mounted()) GTEST_SKIP() << "needs a file system of its own (root)";
    const fs::path dir = volume.Path() / "data";
    // The save has to be written before the volume is filled or made read-only. For the cases
    // without one, the next line still provides an empty folder.
    if (c.withSave) SeedSave(dir);
    fs::create_directories(dir);
    if (c.readOnly) {
        ASSERT_TRUE(volume.MakeReadOnly());
    } else {
        // Fill it to the last byte.
        std::ofstream filler(volume.Path() / "filler", std::ios::binary);
        // The filler lies beside the data folder, so no snapshot contains it. The loop ends when a
        // write fails; 256 KB holds at most 64 blocks of 4096 bytes.
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) {}
    }
    const auto before = Snapshot(dir);
    const GameRun run = RunGame("--headless --seconds 5 --seed 3 --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("the game plays on in memory"), std::string::npos) << run.output;
    // Storage that refuses writes must not be reported as a broken save.
    EXPECT_EQ(run.output.find("damaged"), std::string::npos) << run.output;
    auto after = Snapshot(dir);
    // The lock file may appear or change during a run, so it is left out on both sides.
    after.erase("korvath.lock");
    auto expected = before;
    expected.erase("korvath.lock");
    EXPECT_TRUE(after == expected) << "nothing written, and no -shm or -wal left behind";
    // The comparison above already fails on an extra file; this loop adds its name to the report.
    for (const auto& [name, bytes] : after) EXPECT_TRUE(expected.contains(name)) << name << " was left behind";
}

INSTANTIATE_TEST_SUITE_P(StoragePressure, StartsInMemory,
                         ::testing::Values(StartCase{"full_with_save", true, false}, StartCase{"full_new", false, false},
                                           StartCase{"readonly_with_save", true, true}, StartCase{"readonly_new", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoragePressure, ASaveFromANewerVersionIsPlayedAndLeftByteForByteUnchanged) {
    const Testing::TempFolder dir("korvath-newer");
    std::string school = kBusySchool;
    // size() - 1 is the position of the outermost closing brace, so the text lands after
    // "Recruit":{"Level":20} as one more top-level field. A game that wrote the school back
    // without it would change the bytes.
    school.insert(school.size() - 1, R"(,"Trophies":[{"Id":7}])");
    SeedSave(dir, 999, school);
    const auto before = Snapshot(dir);
    const GameRun run = RunGame("--headless --seconds 120 --seed 5 --data-dir " + dir.String());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("made by a newer version"), std::string::npos) << run.output;
    auto after = Snapshot(dir);
    EXPECT_TRUE(after.at("prefs.sqlite") == before.at("prefs.sqlite")) << "a newer save is never written";
    // An empty log may stay behind. One with content would hold commits not yet moved into the
    // main file, so the equal bytes above would not prove that nothing was written.
    EXPECT_FALSE(after.contains("prefs.sqlite-wal") && !after.at("prefs.sqlite-wal").empty());
}

TEST(StoragePressure, AResetIsRefusedWhileAnotherGameHoldsTheFolder) {
    const Testing::TempFolder dir("korvath-reset-busy");
    SeedSave(dir.Path());
    const std::string yes = (dir / "yes.txt").string();
    // The temporary stream closes at the end of this statement, so the answer is on disk before a
    // game reads it.
    std::ofstream(yes) << "yes\n";
    {
        std::string error;
        // The test process itself plays the other game. The lock lasts until the end of this
        // block, so the later reset finds the folder free.
        const auto held = Engine::DataFolderLock::Acquire(dir.Path(), error);
        ASSERT_TRUE(held.has_value()) << error;
        const GameRun run = RunGame("--reset --headless --seconds 0.1 --data-dir " + dir.String(), "", yes);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find("is in use by another korvath; close that one first"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Delete all"), std::string::npos) << "refused before asking";
    }
    EXPECT_EQ(ReadValues(dir.Path()).at("CoinCount"), "1000") << "nothing was deleted";
    // The same command with the same answer now succeeds, which shows that the lock alone caused
    // the refusal.
    const GameRun unheld = RunGame("--reset --headless --seconds 0.1 --data-dir " + dir.String(), "", yes);
    EXPECT_EQ(unheld.exitCode, 0) << unheld.output;
    EXPECT_EQ(ReadValues(dir.Path()).at("CoinCount"), "");
}

}  // namespace
}  // namespace Korvath
