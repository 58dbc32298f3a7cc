/*
 * Checks that the preference stores keep typed values, and that the SQLite one holds on to them
 * through reopening, a killed writer, a failed batch, a full disk and damaged or foreign files.
 * The contract tests run once for each store type, through a fixture that hands out the shared
 * PreferenceStore interface; the others work on SQLite files in temporary folders. To prove that a
 * value reached the file, a test lets the first store close at the end of its scope and reads
 * through a second one opened on the same folder.
 */
#include "FullDisk.h"
#include "testing/TempFolder.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

using namespace Korvath::Engine;
namespace fs = std::filesystem;

namespace {

// Reads in binary so that contents can be compared byte for byte. A file that cannot be opened
// comes back as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Left undefined on purpose of the type list: a store type added there without its own
// specialization does not compile.
template <typename Store>
struct StoreFixture;

template <>
struct StoreFixture<MemoryPreferenceStore> {
    MemoryPreferenceStore store;
    PreferenceStore& Get() { return store; }
};

template <>
struct StoreFixture<SqlitePreferenceStore> {
    Korvath::Testing::TempFolder dir{"korvath-prefs-typed"};
    std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(dir);
    PreferenceStore& Get() { return *store; }
    // The body runs before the members are destroyed, so the store is closed while its folder
    // object still exists.
    ~StoreFixture() {
        store.reset();
    }
};

template <typename Store>
class PreferenceStoreContract : public ::testing::Test {
protected:
    StoreFixture<Store> m_Fixture;
};

using Stores = ::testing::Types<MemoryPreferenceStore, SqlitePreferenceStore>;
TYPED_TEST_SUITE(PreferenceStoreContract, Stores);

}  // namespace

TYPED_TEST(PreferenceStoreContract, TypedValuesDefaultsAndDeletes) {
    // The fixture's base class depends on the type parameter, so its members are found only
    // through this->.
    PreferenceStore& s = this->m_Fixture.Get();
    EXPECT_FALSE(s.HasKey("CoinCount"));
    EXPECT_EQ(s.GetInt("Missing", 7), 7);
    EXPECT_EQ(s.GetString("Missing", "none"), "none");

    s.SetInt("GameVersion", -3);
    // 0.3 has no exact binary form, so the plain equality below holds only if the float comes back
    // unrounded.
    s.SetFloat("Setting.MusicVolume", 0.3f);
    // More digits than a double can hold, so a detour through a number would change the text.
    s.SetString("CoinCount", "12345678901234567890.5");
    s.SetString("Empty", "");
    EXPECT_EQ(s.GetInt("GameVersion"), -3);
    EXPECT_EQ(s.GetFloat("Setting.MusicVolume"), 0.3f) << "floats read back bit for bit";
    EXPECT_EQ(s.GetString("CoinCount"), "12345678901234567890.5");
    // An empty string is a stored value, not a missing one: the key exists and the default is not
    // used.
    EXPECT_TRUE(s.HasKey("Empty"));
    EXPECT_EQ(s.GetString("Empty", "default"), "");

    // A key read as another type answers the default, never a conversion.
    EXPECT_EQ(s.GetInt("Setting.MusicVolume", 9), 9);
    EXPECT_EQ(s.GetFloat("GameVersion", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("GameVersion", "x"), "x");
    EXPECT_EQ(s.GetInt("CoinCount", 1), 1);

    // What a key holds comes back whole, in its own type.
    using Value = PreferenceStore::Value;
    EXPECT_EQ(s.GetValue("GameVersion"), std::optional<Value>(-3));
    EXPECT_EQ(s.GetValue("Setting.MusicVolume"), std::optional<Value>(0.3f));
    EXPECT_EQ(s.GetValue("Empty"), std::optional<Value>(std::string()));
    EXPECT_EQ(s.GetValue("Missing"), std::nullopt);

    // Writing another type replaces the value and its type.
    s.SetInt("CoinCount", 5);
    EXPECT_EQ(s.GetInt("CoinCount"), 5);
    EXPECT_EQ(s.GetString("CoinCount", "gone"), "gone");
    EXPECT_EQ(s.GetValue("CoinCount"), std::optional<Value>(5));

    s.DeleteKey("CoinCount");
    // Deleting a key that was never written has to pass quietly and leave the other keys alone.
    s.DeleteKey("NeverWritten");
    EXPECT_FALSE(s.HasKey("CoinCount"));
    EXPECT_TRUE(s.HasKey("GameVersion"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("GameVersion"));
    EXPECT_FALSE(s.HasKey("Setting.MusicVolume"));
}

TEST(SqlitePreferenceStore, ValuesSurviveReopenAndCheckpoint) {
    const Korvath::Testing::TempFolder dir("korvath-prefs-reopen");
    const std::string big(4096, 'k');
    {
        // The nested folder is not there yet, so Open has to create it.
        auto store = SqlitePreferenceStore::Open(dir / "nested");
        store->SetString("SchoolInfo_1", big);
        store->SetString("Key with 'quotes'", "ünïcode 中文");
        store->Save();
        // Written after the last Save, so it must survive on the strength of the write and the
        // closing of the store alone.
        store->SetInt("AfterSave", 1);
    }
    auto store = SqlitePreferenceStore::Open(dir / "nested");
    EXPECT_EQ(store->GetString("SchoolInfo_1"), big);
    EXPECT_EQ(store->GetString("Key with 'quotes'"), "ünïcode 中文");
    EXPECT_EQ(store->GetInt("AfterSave"), 1);
    store.reset();
}

TEST(SqlitePreferenceStore, DamagedFileIsReportedAndKept) {
    struct Case {
        const char* name;
        std::string content;
    };
    // A foreign file, and a real database whose pages were overwritten.
    std::string truncatedDb;
    {
        const Korvath::Testing::TempFolder dir("korvath-prefs-source");
        {
            auto store = SqlitePreferenceStore::Open(dir);
            for (int i = 0; i < 200; ++i) store->SetString(fmt::format("k{0}", i), std::string(200, 'v'));
            store->Save();
        }
        truncatedDb = ReadFile(dir / SqlitePreferenceStore::FileName);
        // Guards the setup: the overwriting starts at byte 4096, and a shorter file would leave
        // too little of it to garble.
        ASSERT_GT(truncatedDb.size(), 8192u);
        // The first 4096 bytes stay, so the file still starts like a SQLite database and the
        // damage only shows further in.
        for (std::size_t i = 4096; i < truncatedDb.size(); ++i) truncatedDb[i] = static_cast<char>(i * 7);
    }
    const Case cases[] = {
        {"not a database", std::string(3000, 'x')},
        {"garbled pages", truncatedDb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Korvath::Testing::TempFolder dir("korvath-prefs-damaged");
        fs::create_directories(dir);
        const fs::path file = dir / SqlitePreferenceStore::FileName;
        // The unnamed stream is closed at the end of this statement, so the content is in the file
        // before Open looks at it.
        std::ofstream(file, std::ios::binary) << c.content;
        try {
            auto store = SqlitePreferenceStore::Open(dir);
            ADD_FAILURE() << "a damaged store opened";
        } catch (const PreferenceStoreError& e) {
            // The message has to contain the full path, so that a report tells which file is
            // damaged.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadFile(file), c.content) << "the damaged file must be kept as it was";
    }
}

TEST(SqlitePreferenceStore, DefaultDirectoryFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer from getenv.
    // Afterwards old serves only to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the current folder, giving ./.local/share/korvath.
    const fs::path fallback = fs::path(home && *home ? home : ".") / ".local/share/korvath";
    const std::pair<const char*, fs::path> cases[] = {
        {"/tmp/xdg-here", "/tmp/xdg-here/korvath"},
        {"", fallback},
        {"relative/data", fallback},  // the rules say a relative path is to be ignored
        {"./data", fallback},
    };
    for (const auto& [xdg, directory] : cases) {
        ::setenv("XDG_DATA_HOME", xdg, 1);
        // EXPECT rather than ASSERT: a failure must not return early, or the changed variable
        // would leak into later tests.
        EXPECT_EQ(SqlitePreferenceStore::DefaultDirectory(), directory) << "XDG_DATA_HOME=" << xdg;
    }
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
}

// A writer process acknowledges every write after Set returns; it is killed with
// SIGKILL in the middle of its burst. Every acknowledged write must be there when
// the store is opened again, and the file must open cleanly, round after round.
TEST(SqlitePreferenceStore, KilledWriterKeepsEveryReturnedWrite) {
    const Korvath::Testing::TempFolder dir("korvath-prefs-kill");
    int nextKey = 0;
    // The rounds share one folder, so each writer opens the database that the previous kill left
    // behind, and keys go on counting from round to round.
    for (int round = 0; round < 5; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const int first = nextKey;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            try {
                auto store = SqlitePreferenceStore::Open(dir);
                const std::string payload(4000, static_cast<char>('a' + round));
                for (int i = first;; ++i) {
                    // The number goes into the pipe only after its writes have returned. For a
                    // multiple of 16 that covers the text as well, so one acknowledgement vouches
                    // for both keys.
                    store->SetInt(fmt::format("n{0}", i), i);
                    if (i % 16 == 0) store->SetString(fmt::format("s{0}", i), payload);
                    // _exit ends the child without running the exit handlers it inherited from the
                    // test process.
                    if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(2);
                }
            } catch (...) {
                ::_exit(3);
            }
        }
        ::close(pipeFds[1]);
        // Gives 150, 211, 272, 333 and 394 acknowledged writes before the kill, so it strikes at a
        // different point each round.
        const int killAfter = 150 + round * 61;
        // Starting at first - 1 stands for nothing acknowledged yet. In round 0 first is 0, and
        // the loop stops once 149 has been read, which makes 150 writes. After the kill, the
        // second loop drains what is still in the pipe; it reaches the end because this process
        // has closed its own write end.
        int acknowledged = first - 1, value = 0;
        while (acknowledged - first + 1 < killAfter && ::read(pipeFds[0], &value, sizeof value) == sizeof value)
            acknowledged = value;
        ::kill(child, SIGKILL);
        while (::read(pipeFds[0], &value, sizeof value) == sizeof value) acknowledged = value;
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that had already left through _exit keeps its exit status despite the late kill,
        // so an error in the writer fails here and is not taken for the intended death.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own (status " << status << ")";

        // Opened only once the child has been reaped and closed at the end of the round, so the
        // next fork carries no open SQLite connection into the child.
        auto store = SqlitePreferenceStore::Open(dir);
        ASSERT_GE(acknowledged, first + killAfter - 1);
        // Starts at 0, not at first, so writes from earlier rounds are checked again after every
        // later kill.
        for (int i = 0; i <= acknowledged; ++i) {
            ASSERT_EQ(store->GetInt(fmt::format("n{0}", i), -1), i) << "round " << round;
            if (i % 16 == 0) {
                ASSERT_EQ(store->GetString(fmt::format("s{0}", i)).size(), 4000u);
            }
        }
        // The killed writer may have stored one number more than it acknowledged. The next round
        // then writes that key again with the same value, which does no harm.
        nextKey = acknowledged + 1;
    }
}

TEST(SqlitePreferenceStore, ABatchLandsWholeOrNotAtAll) {
    const Korvath::Testing::TempFolder dir("korvath-prefs-batch");
    {
        auto store = SqlitePreferenceStore::Open(dir);
        store->Batch([&] {
            store->SetString("CoinCount", "90");
            store->Batch([&] { store->SetString("SchoolInfo_1", "{}"); });  // joins the outer batch
        });
        // The exception has to reach the caller, and the 80 written before it must be gone by
        // then.
        EXPECT_THROW(store->Batch([&] {
            store->SetString("CoinCount", "80");
            throw std::runtime_error("the purchase failed half-way");
        }),
                     std::runtime_error);
        EXPECT_EQ(store->GetString("CoinCount"), "90") << "a failed batch is rolled back";
        store->SetInt("After", 1);  // the store stays usable
    }
    // A fresh store shows that the file, too, holds 90, not just the view of the store that rolled
    // back.
    const auto reopened = SqlitePreferenceStore::Open(dir);
    EXPECT_EQ(reopened->GetString("CoinCount"), "90");
    EXPECT_EQ(reopened->GetString("SchoolInfo_1"), "{}");
    EXPECT_EQ(reopened->GetInt("After", 0), 1);
}

TEST(SqlitePreferenceStore, AWriteRefusedByAFullDiskNamesItsCauseAndKeepsWhatWasSaved) {
    const Korvath::Testing::TempFolder dir("korvath-prefs-fulldisk");
    {
        auto store = SqlitePreferenceStore::Open(dir);
        store->SetString("CoinCount", "90");
        {
            // The limit holds for the whole process and ends with this block, before the writes
            // that must succeed again.
            const Korvath::Testing::FullDisk full;
            try {
                store->Batch([&] {
                    store->SetString("CoinCount", "80");
                    store->SetString("SchoolInfo_1", std::string(20000, 'x'));
                }, Sync::Full);
                ADD_FAILURE() << "a batch on a full disk was taken";
            } catch (const PreferenceStoreError& e) {
                const std::string message = e.what();
                EXPECT_NE(message.find("failed to commit a batch"), std::string::npos) << message;
                // SQLite may roll back by itself after such a failure, and a further ROLLBACK then
                // complains that no transaction is active. That second error must not hide the
                // first.
                EXPECT_EQ(message.find("no transaction"), std::string::npos) << "the cause, not ROLLBACK's complaint";
            }
            // A single write outside a batch has to fail loudly too, while reading still works and
            // gives the last value that was stored.
            EXPECT_THROW(store->SetString("CoinCount", "70"), PreferenceStoreError);
            EXPECT_EQ(store->GetString("CoinCount"), "90");
        }
        store->SetString("After", "1");  // room again: the store carries on
        store->Batch([&] { store->SetString("Bought", "1"); }, Sync::Full);
    }
    const auto reopened = SqlitePreferenceStore::Open(dir);
    EXPECT_EQ(reopened->GetString("CoinCount"), "90");
    // This key was only in the refused batch, so its absence shows that no part of the batch
    // reached the file.
    EXPECT_FALSE(reopened->HasKey("SchoolInfo_1"));
    EXPECT_EQ(reopened->GetString("After"), "1");
    EXPECT_EQ(reopened->GetString("Bought"), "1");
}

TYPED_TEST(PreferenceStoreContract, InspectTellsTheStoredTypeAndText) {
    PreferenceStore& s = this->m_Fixture.Get();
    s.SetInt("Int", -3);
    s.SetFloat("Float", 0.5f);
    // Looks like a number with a decimal comma, yet has to stay a string, letter for letter.
    s.SetString("Text", "12,5");
    EXPECT_FALSE(s.Inspect("Missing").has_value());
    const auto i = s.Inspect("Int");
    ASSERT_TRUE(i.has_value());
    EXPECT_EQ(i->type, StoredValue::Type::Int);
    EXPECT_EQ(i->text, "-3");
    const auto f = s.Inspect("Float");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->type, StoredValue::Type::Float);
    // Compared as a number, so the store may spell it 0.5 or 0.500000. 0.5 is exact in binary, so
    // no tolerance is needed.
    EXPECT_EQ(std::stod(f->text), 0.5);
    const auto t = s.Inspect("Text");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->type, StoredValue::Type::String);
    EXPECT_EQ(t->text, "12,5");
}

TEST(SqlitePreferenceStore, AFileWithNothingOfOursIsSetAsideWithATimeStamp) {
    std::string foreign;
    {
        // Builds a healthy SQLite database that merely lacks the store's own data. Unlike a
        // damaged file, it must not make Open throw.
        const Korvath::Testing::TempFolder source("korvath-prefs-foreign-source");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((source / "other.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE photos (name TEXT); INSERT INTO photos VALUES ('cat')", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        foreign = ReadFile(source / "other.db");
    }
    struct Case {
        const char* name;
        std::string content;
    };
    for (const Case& c : {Case{"zero bytes", ""}, Case{"another program's database", foreign}}) {
        SCOPED_TRACE(c.name);
        const Korvath::Testing::TempFolder dir("korvath-prefs-aside");
        std::ofstream(dir / SqlitePreferenceStore::FileName, std::ios::binary) << c.content;
        {
            auto store = SqlitePreferenceStore::Open(dir);
            const fs::path aside = store->KeptAside();
            ASSERT_FALSE(aside.empty()) << "reported, never silently replaced";
            EXPECT_EQ(aside.parent_path(), dir.Path());
            // Only the start and the end of the name are checked, since the stamp between them
            // changes from run to run.
            EXPECT_TRUE(aside.filename().string().starts_with("prefs.sqlite.2")) << aside;
            EXPECT_TRUE(aside.string().ends_with(".aside")) << aside;
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing a whole binary file.
            EXPECT_TRUE(ReadFile(aside) == c.content) << "kept as it was";
            EXPECT_FALSE(store->HasKey("CoinCount"));
            store->SetString("CoinCount", "5");
        }
        auto again = SqlitePreferenceStore::Open(dir);
        EXPECT_TRUE(again->KeptAside().empty()) << "the new file is ours";
        EXPECT_EQ(again->GetString("CoinCount"), "5");
    }
}

TEST(SqlitePreferenceStore, KeptInMemoryTheFileStaysByteForByteAsItWas) {
    const Korvath::Testing::TempFolder dir("korvath-prefs-memory");
    {
        auto store = SqlitePreferenceStore::Open(dir);
        store->SetInt("GameVersion", 999);
        store->SetString("CoinCount", "10");
    }
    // Read after the store has closed, so this is the settled file that the later comparison
    // relies on.
    const std::string before = ReadFile(dir / SqlitePreferenceStore::FileName);
    {
        auto store = SqlitePreferenceStore::Open(dir);
        EXPECT_EQ(store->GetInt("GameVersion"), 999);
        store->KeepInMemory(StoreFailure::NewerVersion);
        EXPECT_EQ(store->KeptInMemory(), StoreFailure::NewerVersion);
        // Even a batch with Sync::Full and an explicit Save must stay in memory from here on.
        store->Batch([&] { store->SetString("CoinCount", "99"); }, Sync::Full);
        store->SetString("SchoolInfo_1", "{}");
        store->Save();
        EXPECT_EQ(store->GetString("CoinCount"), "99") << "reads see the writes made in memory";
        EXPECT_EQ(store->Inspect("GameVersion")->type, StoredValue::Type::Int);
    }
    EXPECT_TRUE(ReadFile(dir / SqlitePreferenceStore::FileName) == before);
    // An unchanged main file is not enough, because writes could be waiting in the write-ahead
    // log. The log has to be missing or empty.
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite-wal") && fs::file_size(dir / "prefs.sqlite-wal") > 0);
}

TEST(SqlitePreferenceStore, StartingOverKeepsTheUnreadableFileAsideAndSavesWhatWasPlayed) {
    const Korvath::Testing::TempFolder dir("korvath-prefs-startover");
    const std::string junk(3000, 'x');
    std::ofstream(dir / SqlitePreferenceStore::FileName, std::ios::binary) << junk;
    try {
        (void)SqlitePreferenceStore::Open(dir);
        FAIL() << "junk opened";
    } catch (const PreferenceStoreError& e) {
        EXPECT_EQ(e.Failure(), StoreFailure::Damaged);
    }
    auto store = SqlitePreferenceStore::OpenInMemory(dir, StoreFailure::Damaged, false);
    store->SetString("CoinCount", "1000");
    EXPECT_TRUE(ReadFile(dir / SqlitePreferenceStore::FileName) == junk) << "nothing written before the player chose";
    // Moves the unreadable file away, returns its new path and carries the values held in memory
    // over to a new file. From then on writes go to disk, as the empty KeptInMemory shows.
    const fs::path aside = store->StartOver();
    EXPECT_TRUE(ReadFile(aside) == junk);
    EXPECT_FALSE(store->KeptInMemory().has_value());
    store->SetString("After", "1");
    // Closed first, so that both values below, one from before StartOver and one from after, are
    // read from the file.
    store.reset();
    auto reopened = SqlitePreferenceStore::Open(dir);
    EXPECT_EQ(reopened->GetString("CoinCount"), "1000");
    EXPECT_EQ(reopened->GetString("After"), "1");
}
