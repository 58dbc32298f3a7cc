/*
 * Runs the typed accessors of SettingExtension through a real SettingManager and SettingHelper on
 * top of a fake store. A value passes from the accessor through manager and helper into the store,
 * and the tests look at both ends: the text that was stored and the value read back. Writes must
 * also leave the replaced text under ".LastGood", and unreadable text must read as nothing without
 * being overwritten.
 */
#include "game/save/SettingExtension.h"

#include "FakePreferenceStore.h"
#include "game/save/SettingHelper.h"

#include <gtest/gtest.h>

using namespace Korvath;

namespace {

// Member order matters: the helper is built on the store, and the manager is given a pointer to
// the helper. A copied Settings would have a manager that still points at the helper of the
// original.
struct Settings {
    Testing::FakePreferenceStore store;
    SettingHelper helper{store};
    Framework::SettingManager manager;
    Settings() { manager.SetBackend(&helper); }
};

}  // namespace

// Amounts are rounded to two decimals and lose trailing zeros and a bare point: 0.005 becomes
// "0.01", 0.004 becomes "0". Large amounts get no exponent; 1e25 is written with the digits of the
// nearest double.
TEST(SettingExtension, AmountsAreSavedAsZeroHashHashText) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {{1234.5678, "1234.57"}, {10, "10"}, {0.004, "0"}, {0.005, "0.01"}, {-2.5, "-2.5"},
                 {1e25, "10000000000000000905969664"}};
    for (const auto& c : cases) {
        Settings s;
        SettingExtension::SetCoinCount(s.manager, c.amount);
        EXPECT_EQ(s.store.GetString("CoinCount", ""), c.text);
    }
    Settings fresh;
    EXPECT_EQ(SettingExtension::GetCoinCount(fresh.manager), 0) << "a fresh install has no coins";
    EXPECT_EQ(SettingExtension::GetGameVersion(fresh.manager), 0);
}

TEST(SettingExtension, EachWriteKeepsTheValueItReplaces) {
    Settings s;
    SettingExtension::SetJadeCoin(s.manager, 5);
    EXPECT_FALSE(s.store.HasKey("JadeCoin.LastGood")) << "nothing to keep before the first write";
    SettingExtension::SetJadeCoin(s.manager, 7.25);
    EXPECT_EQ(s.store.GetString("JadeCoin.LastGood", ""), "5");
    EXPECT_EQ(SettingExtension::GetJadeCoin(s.manager), 7.25);

    SchoolInfo school = SchoolInfo::Create(1);
    SettingExtension::SetSchoolInfo(s.manager, 1, &school);
    school.SaveRecruitAttribute(2, false);
    SettingExtension::SetSchoolInfo(s.manager, 1, &school);
    // The copy holds recruit level 1, the text of the first write, although the same object was
    // raised to 2 in between.
    EXPECT_EQ(s.store.GetString("SchoolInfo_1.LastGood", ""),
              R"({"Id":1,"Arenas":[],"Receptions":[{"Index":0,"Level":1}],"Recruit":{"Level":1}})");
    EXPECT_EQ(SettingExtension::GetSchoolInfo(s.manager, 1), school);
}

TEST(SettingExtension, NoSchoolAndDamagedTextsReadAsNothingWithoutThrowing) {
    Settings s;
    EXPECT_EQ(SettingExtension::GetSchoolInfo(s.manager, 1), std::nullopt);
    SchoolInfo school = SchoolInfo::Create(1);
    SettingExtension::SetSchoolInfo(s.manager, 1, &school);
    SettingExtension::SetSchoolInfo(s.manager, 1, nullptr);
    EXPECT_EQ(SettingExtension::GetSchoolInfo(s.manager, 1), std::nullopt);

    s.store.SetString("SchoolInfo_2", "{\"Id\":");
    s.store.SetString("Reputation", "1,5");
    // A second set of settings on a copy of the store starts with empty caches, so these reads
    // have to meet the damaged texts.
    Settings reader;
    reader.store = s.store;
    EXPECT_EQ(SettingExtension::GetSchoolInfo(reader.manager, 2), std::nullopt);
    EXPECT_EQ(SettingExtension::GetReputation(reader.manager), 0);
    EXPECT_EQ(reader.store.GetString("Reputation", ""), "1,5") << "reading never replaces the damaged text";
}

TEST(SettingHelper, SchoolObjectsRoundTripAndNullForgetsThem) {
    Settings s;
    SchoolInfo school = SchoolInfo::Create(1);
    school.Arenas->push_back(ArenaInfo::Create(2, ArenaType::Double));
    s.helper.SetObject("SchoolInfo_1", &school);
    EXPECT_EQ(s.helper.GetObject("SchoolInfo_1"), school);
    s.helper.SetObject("SchoolInfo_1", nullptr);
    EXPECT_EQ(s.helper.GetObject("SchoolInfo_1"), std::nullopt);
    s.store.SetString("Broken", "[1,2");
    std::string damage;
    // The optional second argument receives the reason, which tells damaged text apart from a
    // missing key; both return nullopt.
    EXPECT_EQ(s.helper.GetObject("Broken", &damage), std::nullopt);
    EXPECT_NE(damage.find("JSON"), std::string::npos);
}
