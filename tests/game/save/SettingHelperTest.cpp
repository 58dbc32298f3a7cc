/*
 * Checks the cache that SettingHelper keeps between the game and its preference store. A key is
 * read from the store once and then answered from memory, while writes go to both sides, so the
 * tests compare the helper's answer with the store's own. The last test uses a real SQLite store,
 * because a failed batch has to be undone in the database and in the caches together.
 */
#include "game/save/SettingHelper.h"

#include "testing/TempFolder.h"
#include "FakePreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Korvath;

TEST(SettingHelper, ReadsEachKeyOnceAndWritesThrough) {
    Testing::FakePreferenceStore store;
    store.SetInt("Level", 3);
    SettingHelper settings(store);
    EXPECT_EQ(settings.GetInt("Level"), 3);
    store.SetInt("Level", 9);  // behind the helper's back: the cache wins for the run
    EXPECT_EQ(settings.GetInt("Level"), 3);
    // Two reads through the helper cost one read of the store. The count is taken before the store
    // is read directly further down.
    EXPECT_EQ(store.reads, 1);
    settings.SetInt("Level", 5);
    EXPECT_EQ(settings.GetInt("Level"), 5);
    EXPECT_EQ(store.GetInt("Level", 0), 5);
}

TEST(SettingHelper, CachesAreSeparatePerType) {
    Testing::FakePreferenceStore store;
    SettingHelper settings(store);
    // The key is absent, so the default true is the answer, and that answer is cached as well.
    EXPECT_TRUE(settings.GetBool("Setting.Vibrate", true));
    settings.SetInt("Setting.Vibrate", 0);
    EXPECT_TRUE(settings.GetBool("Setting.Vibrate", true)) << "the bool cache keeps its first answer";
    settings.SetBool("Setting.MusicMuted", true);
    EXPECT_EQ(store.GetInt("Setting.MusicMuted", 0), 1);
    // Three entries for two keys: "Setting.Vibrate" counts once as a bool and once as an int, and
    // its name is listed twice for the same reason.
    EXPECT_EQ(settings.Count(), 3);
    EXPECT_EQ(settings.GetAllSettingNames(),
              (std::vector<std::string>{"Setting.Vibrate", "Setting.Vibrate", "Setting.MusicMuted"}));
    EXPECT_THROW(settings.GetAllSettingNames(nullptr), std::invalid_argument);
}

TEST(SettingHelper, StringsDistinguishAbsentFromEmpty) {
    Testing::FakePreferenceStore store;
    SettingHelper settings(store);
    EXPECT_EQ(settings.GetString("CoinCount"), "");
    EXPECT_EQ(settings.GetNullableString("SchoolInfo_1"), std::nullopt);
    settings.SetString("SchoolInfo_1", "{}");
    EXPECT_EQ(settings.GetNullableString("SchoolInfo_1"), "{}");
    settings.SetNullString("SchoolInfo_1");
    // After SetNullString the key exists again as an empty text, so the result is "" and not
    // nullopt.
    EXPECT_EQ(settings.GetNullableString("SchoolInfo_1"), "");
}

TEST(SettingHelper, RemovingEverythingMakesTheNextStartAFirstStart) {
    Testing::FakePreferenceStore store;
    SettingHelper settings(store);
    settings.SetInt("GameVersion", 1);
    settings.SetString("CoinCount", "10");
    // Both sides have to be cleared. With the store alone emptied, the cached version 1 would
    // still be returned below.
    settings.RemoveAllSettings();
    EXPECT_EQ(settings.GetInt("GameVersion"), 0);
    EXPECT_FALSE(store.HasKey("CoinCount"));
    settings.SetFloat("Setting.MusicVolume", 0.5f);
    settings.RemoveSetting("Setting.MusicVolume");
    EXPECT_FALSE(settings.HasSetting("Setting.MusicVolume"));
    EXPECT_FLOAT_EQ(settings.GetFloat("Setting.MusicVolume", 0.3f), 0.3f);
}

TEST(SettingHelper, ExportsVectorsAsXyzObjects) {
    EXPECT_EQ(SettingHelper::VectorToJson({1, 2.5f, -3}), R"({"x":1.0,"y":2.5,"z":-3.0})");
}

TEST(SettingHelper, AFailedBatchLeavesNoUnsavedValueInTheCaches) {
    // Declared outside the inner block, so the store is closed while its folder still exists.
    const Testing::TempFolder dir("korvath-helper-batch");
    {
        const auto store = Engine::SqlitePreferenceStore::Open(dir.Path());
        SettingHelper settings(*store);
        settings.SetString("CoinCount", "90");
        // Batch passes the exception on to the caller. The two writes before it are undone: the
        // coins go back from "80" to "90", and the version reads as 0 as if it had not been set.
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
