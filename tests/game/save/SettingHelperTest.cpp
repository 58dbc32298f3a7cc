/*
 * Pins down how SettingHelper stands between the game and a preference store: values are read once
 * and then answered from memory, and writes change memory and store together. Around that it
 * checks the ways of grouping writes. Batch keeps several changes together, Commit does so for a
 * purchase and throws if the store refuses, and Defer leaves changes in memory until something
 * else carries them out. Most tests use a fake store that counts reads, remembers the last sync
 * mode and can be told to refuse writes. The store must outlive the helper, which still writes
 * deferred changes when it is destroyed.
 */
#include "game/save/SettingHelper.h"

#include "testing/TempFolder.h"
#include "FakePreferenceStore.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <filesystem>
#include <functional>
#include <vector>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Korvath;

// The store is changed directly in the middle of the test to show which side answers: 9 in the
// store is ignored while the helper still holds 3, and the helper's own write of 5 replaces both.
TEST(SettingHelper, ReadsEachKeyOnceAndWritesThrough) {
    Testing::FakePreferenceStore store;
    store.SetInt("Level", 3);
    SettingHelper settings(store);
    EXPECT_EQ(settings.GetInt("Level"), 3);
    store.SetInt("Level", 9);  // behind the helper's back: the cache wins for the run
    EXPECT_EQ(settings.GetInt("Level"), 3);
    // Two reads through the helper have cost the store one.
    EXPECT_EQ(store.reads, 1);
    settings.SetInt("Level", 5);
    EXPECT_EQ(settings.GetInt("Level"), 5);
    EXPECT_EQ(store.GetInt("Level", 0), 5);
}

TEST(SettingHelper, AKeyHasOneValueWhateverTypeItIsReadAs) {
    // Each read goes through the helper before and after a write of another type,
    // and must answer what the store itself answers then.
    struct Case {
        const char* name;
        std::function<void(SettingHelper&)> write;
    };
    // Each entry is one way to change the key, including storing no text and removing it. A bool
    // is saved as an int, so "bool true" leaves a 1 behind.
    const std::vector<Case> cases{
        {"int 0", [](SettingHelper& s) { s.SetInt("Key", 0); }},
        {"int 7", [](SettingHelper& s) { s.SetInt("Key", 7); }},
        {"bool true", [](SettingHelper& s) { s.SetBool("Key", true); }},
        {"float", [](SettingHelper& s) { s.SetFloat("Key", 0.5f); }},
        {"text", [](SettingHelper& s) { s.SetString("Key", "7"); }},
        {"no text", [](SettingHelper& s) { s.SetNullString("Key"); }},
        {"removed", [](SettingHelper& s) { s.RemoveSetting("Key"); }},
    };
    // Store and helper are new for each case, so nothing cached by one write can answer for the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::FakePreferenceStore store;
        // Starting from a float makes the other reads fall back to their defaults: -1 and "-"
        // below are the defaults passed in, not converted values.
        store.SetFloat("Key", 2.5f);
        SettingHelper settings(store);
        // Every type read first, so that each would be cached apart if the cache were per type.
        EXPECT_TRUE(settings.GetBool("Key", true));
        EXPECT_EQ(settings.GetInt("Key", -1), -1);
        EXPECT_EQ(settings.GetFloat("Key", -1), 2.5f);
        EXPECT_EQ(settings.GetString("Key", "-"), "-");
        c.write(settings);
        // Built after the write so that its cache starts empty. It shows what was really saved,
        // while the older helper shows whether its cache followed the write.
        SettingHelper fresh(store);  // the next run, reading what was saved
        // The pointers are const, so the getters have to remain const although they fill the
        // cache.
        for (const SettingHelper* s : {&settings, &fresh}) {
            // The store is asked for an int whose default 1 stands for true: a saved 0 gives
            // false, and a removed key gives 1 and therefore true.
            EXPECT_EQ(s->GetBool("Key", true), store.GetInt("Key", 1) != 0);
            EXPECT_EQ(s->GetInt("Key", -1), store.GetInt("Key", -1));
            EXPECT_EQ(s->GetFloat("Key", -1), store.GetFloat("Key", -1));
            EXPECT_EQ(s->GetString("Key", "-"), store.GetString("Key", "-"));
            EXPECT_EQ(s->HasSetting("Key"), store.HasKey("Key"));
        }
    }
}

// Only keys with a value count. Asking for a missing key, even with a default, must neither create
// it nor make the helper remember that default.
TEST(SettingHelper, ListsEachKeyThatHoldsAValueOnce) {
    Testing::FakePreferenceStore store;
    SettingHelper settings(store);
    EXPECT_TRUE(settings.GetBool("Setting.Vibrate", true));
    settings.SetInt("Setting.Vibrate", 0);
    EXPECT_FALSE(settings.GetBool("Setting.Vibrate", true)) << "a bool is the int it is saved as";
    settings.SetBool("Setting.MusicMuted", true);
    EXPECT_EQ(store.GetInt("Setting.MusicMuted", 0), 1);
    EXPECT_FALSE(settings.HasSetting("Setting.Absent"));
    EXPECT_EQ(settings.GetString("Setting.Absent", "a"), "a");
    EXPECT_EQ(settings.GetString("Setting.Absent", "b"), "b") << "an absent key caches no default";
    EXPECT_EQ(settings.Count(), 2);
    // The comparison depends on the order, and Vibrate was written first. Its earlier read with a
    // default and its later write must not list it twice.
    EXPECT_EQ(settings.GetAllSettingNames(), (std::vector<std::string>{"Setting.Vibrate", "Setting.MusicMuted"}));
    // This overload fills a vector supplied by the caller, and a null pointer is refused with an
    // exception.
    EXPECT_THROW(settings.GetAllSettingNames(nullptr), std::invalid_argument);
}

TEST(SettingHelper, StringsDistinguishAbsentFromEmpty) {
    Testing::FakePreferenceStore store;
    SettingHelper settings(store);
    // GetString answers a missing key with an empty text, so a caller who must know the difference
    // needs GetNullableString.
    EXPECT_EQ(settings.GetString("CoinCount"), "");
    EXPECT_EQ(settings.GetNullableString("SchoolInfo_1"), std::nullopt);
    settings.SetString("SchoolInfo_1", "{}");
    EXPECT_EQ(settings.GetNullableString("SchoolInfo_1"), "{}");
    settings.SetNullString("SchoolInfo_1");
    // Storing a null text leaves an empty value under the key, not a missing key, so the answer is
    // "" and no longer nullopt.
    EXPECT_EQ(settings.GetNullableString("SchoolInfo_1"), "");
}

TEST(SettingHelper, RemovingEverythingMakesTheNextStartAFirstStart) {
    Testing::FakePreferenceStore store;
    SettingHelper settings(store);
    settings.SetInt("GameVersion", 1);
    settings.SetString("CoinCount", "10");
    settings.RemoveAllSettings();
    // With the version gone the default 0 comes back, although 1 was cached a moment before: the
    // removal has to clear the cache as well as the store.
    EXPECT_EQ(settings.GetInt("GameVersion"), 0);
    EXPECT_FALSE(store.HasKey("CoinCount"));
    settings.SetFloat("Setting.MusicVolume", 0.5f);
    settings.RemoveSetting("Setting.MusicVolume");
    EXPECT_FALSE(settings.HasSetting("Setting.MusicVolume"));
    // The caller's default of 0.3 is returned, not the removed 0.5.
    EXPECT_FLOAT_EQ(settings.GetFloat("Setting.MusicVolume", 0.3f), 0.3f);
}

TEST(SettingHelper, ExportsVectorsAsXyzObjects) {
    // Whole numbers keep a decimal part, so 1 is written as 1.0 and -3 as -3.0.
    EXPECT_EQ(SettingHelper::VectorToJson({1, 2.5f, -3}), R"({"x":1.0,"y":2.5,"z":-3.0})");
}

// Runs on the real SQLite store, where the exception has to undo the database writes of the batch
// as well as the cached values.
TEST(SettingHelper, AFailedBatchLeavesNoUnsavedValueInTheCaches) {
    const Testing::TempFolder dir("korvath-helper-batch");
    {
        const auto store = Engine::SqlitePreferenceStore::Open(dir.Path());
        SettingHelper settings(*store);
        settings.SetString("CoinCount", "90");
        // The exception thrown by the callback passes through Batch to the caller. By then 80 and
        // version 1 have been set through the helper, so both must be taken back: the coins to 90
        // and the version to missing, which reads as 0.
        EXPECT_THROW(settings.Batch([&] {
            settings.SetString("CoinCount", "80");
            settings.SetInt("GameVersion", 1);
            throw std::runtime_error("the school could not be written");
        }),
                     std::runtime_error);
        EXPECT_EQ(settings.GetString("CoinCount"), "90");
        EXPECT_EQ(settings.GetInt("GameVersion"), 0);
    }
}

// Outside a purchase a refusal is not thrown. The changes stay in memory, are reported through
// SaveFailure and are written once the store accepts writes again.
TEST(SettingHelper, ARefusedWriteStaysInMemoryAndLandsWithTheNextChange) {
    Testing::FakePreferenceStore store;
    store.SetString("CoinCount", "100");
    store.SetString("Reputation", "3");
    SettingHelper settings(store);
    std::vector<std::string> errors;
    // The listener holds a reference to the vector, and each line is copied because it arrives
    // only as a view.
    const int listener = Engine::Log::AddListener([&](Engine::LogLevel level, std::string_view line) {
        if (level >= Engine::LogLevel::Error) errors.emplace_back(line);
    });

    store.failWrites = Engine::StoreFailure::DiskFull;
    settings.SetString("CoinCount", "200");  // income: it must not throw
    // A refused Batch keeps its changes and returns normally, unlike one whose callback throws.
    settings.Batch([&] {
        settings.SetInt("GameVersion", 1);
        settings.SetString("JadeCoin", "7");
    });
    // A removal has to be remembered as well. If it were dropped, the next read would find the
    // stored "3" again.
    settings.RemoveSetting("Reputation");
    EXPECT_EQ(settings.SaveFailure(), Engine::StoreFailure::DiskFull);
    EXPECT_EQ(settings.GetString("CoinCount"), "200") << "memory is the truth";
    EXPECT_EQ(settings.GetInt("GameVersion"), 1);
    EXPECT_FALSE(settings.HasSetting("Reputation"));
    EXPECT_EQ(settings.GetString("Reputation"), "") << "not the stored value the player removed";
    EXPECT_EQ(store.GetString("CoinCount", ""), "100") << "what was saved stays as it was";
    EXPECT_FALSE(store.HasKey("GameVersion"));
    // A plain write, a batch and a removal have been refused by now, yet only one line is logged.
    ASSERT_EQ(errors.size(), 1u) << "told once, not with every write";
    EXPECT_NE(errors[0].find("refuses writes"), std::string::npos) << errors[0];

    store.failWrites.reset();
    settings.Save();  // a pause saves what was refused
    EXPECT_EQ(store.GetString("CoinCount", ""), "200");
    settings.SetFloat("Setting.MusicVolume", 0.5f);  // as does the next change
    // The failure is gone once the writes have gone through.
    EXPECT_EQ(settings.SaveFailure(), std::nullopt);
    EXPECT_EQ(store.GetString("CoinCount", ""), "200");
    EXPECT_EQ(store.GetInt("GameVersion", 0), 1);
    EXPECT_EQ(store.GetString("JadeCoin", ""), "7");
    // The removal was among the waiting changes and has reached the store too.
    EXPECT_FALSE(store.HasKey("Reputation"));
    EXPECT_FLOAT_EQ(store.GetFloat("Setting.MusicVolume", 0), 0.5f);
    Engine::Log::RemoveListener(listener);
}

// A purchase is all or nothing, so Commit differs from the other writes in two ways: it asks for a
// full sync, and when the store refuses it throws and drops the changes instead of keeping them
// for later.
TEST(SettingHelper, ARefusedCommitThrowsAndLeavesNothingInMemory) {
    Testing::FakePreferenceStore store;
    store.SetString("CoinCount", "100");
    SettingHelper settings(store);
    settings.Commit([&] { settings.SetString("CoinCount", "90"); });
    EXPECT_EQ(store.lastSync, Engine::Sync::Full) << "a purchase survives a power cut";
    settings.SetString("JadeCoin", "1");
    EXPECT_EQ(store.lastSync, Engine::Sync::Normal) << "routine writes stay cheap";

    store.failWrites = Engine::StoreFailure::ReadOnly;
    // The exception is the store's own error type, which tells the caller that saving failed and
    // not that the callback did.
    EXPECT_THROW(settings.Commit([&] {
        settings.SetString("CoinCount", "40");
        settings.SetString("SchoolInfo_1", "{}");
    }),
                 Engine::PreferenceStoreError);
    // The amount from the last successful Commit, not the 40 of the refused one.
    EXPECT_EQ(settings.GetString("CoinCount"), "90");
    EXPECT_EQ(settings.GetNullableString("SchoolInfo_1"), std::nullopt);
    // The refusal is still recorded, although no change of this purchase is left in memory.
    EXPECT_EQ(settings.SaveFailure(), Engine::StoreFailure::ReadOnly);
}

// Deferred writes are read at once and reach the store together with the next
// write, a flush or the helper's end, never one by one.
TEST(SettingHelper, DeferredWritesAreReadAtOnceAndLandWithTheNextWriteTogether) {
    Testing::FakePreferenceStore store;
    store.SetString("CoinCount", "100");
    {
        SettingHelper settings(store);
        // Stands in for a fee: the current amount is copied before the new one replaces it. In the
        // other order the copy would equal the new amount. After "110" and "120" the coins are 120
        // and the copy is 110.
        const auto income = [&](const char* coins) {
            settings.Defer([&] {
                settings.Batch([&] {
                    settings.SetString("CoinCount.LastGood", settings.GetString("CoinCount"));
                    settings.SetString("CoinCount", coins);
                });
            });
        };
        income("110");
        income("120");
        EXPECT_EQ(settings.GetString("CoinCount"), "120");
        EXPECT_TRUE(settings.HasSetting("CoinCount.LastGood"));
        // Neither fee has reached the store, while the helper already answers with both applied.
        EXPECT_EQ(store.GetString("CoinCount", ""), "100");
        EXPECT_FALSE(store.HasKey("CoinCount.LastGood"));
        EXPECT_EQ(settings.SaveFailure(), std::nullopt) << "waiting is no failure";

        // An unrelated write takes the waiting changes along.
        settings.SetInt("GameVersion", 1);
        EXPECT_EQ(store.GetString("CoinCount", ""), "120") << "with the next write";
        // Only the latest value of each key arrives. The copy of 100 made by the first fee was
        // replaced in memory before anything was written.
        EXPECT_EQ(store.GetString("CoinCount.LastGood", ""), "110");

        income("130");
        settings.Flush();
        EXPECT_EQ(store.GetString("CoinCount", ""), "130");

        // Inside a purchase a deferred write is part of it.
        settings.Commit([&] { income("140"); });
        EXPECT_EQ(store.GetString("CoinCount", ""), "140");
        // The deferred change took the purchase's sync mode and did not wait for a later write.
        EXPECT_EQ(store.lastSync, Engine::Sync::Full);

        // A refused flush keeps them, like any refused write.
        income("150");
        store.failWrites = Engine::StoreFailure::DiskFull;
        // Flush does not throw on a refusal; the caller learns of it from SaveFailure, and 150
        // stays readable.
        settings.Flush();
        EXPECT_EQ(settings.SaveFailure(), Engine::StoreFailure::DiskFull);
        EXPECT_EQ(settings.GetString("CoinCount"), "150");
        store.failWrites.reset();
        // No write follows this one inside the block, so only the helper's destructor can carry it
        // out.
        income("160");
    }
    EXPECT_EQ(store.GetString("CoinCount", ""), "160") << "the helper's end";
    // The refused 150 was never stored as the amount, but it was the current value in memory when
    // 160 came, so it became the copy.
    EXPECT_EQ(store.GetString("CoinCount.LastGood", ""), "150");
}
