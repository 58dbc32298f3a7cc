/*
 * Damages what a played game has saved, starts the game again and checks what the start makes of
 * it. The tests share one path: PlayTwoPurchases leaves saved values with older good copies beside
 * them, the test overwrites or deletes keys directly in the store, and Restart followed by a new
 * GameController brings the check about. The outcome is then read from SaveDamages, from the
 * logged errors and from the store itself. The parameterised test covers one damaged key at a time
 * with its copy in place; the single tests cover missing copies, an empty text and a lost version
 * number.
 */
#include "game/save/SaveRepair.h"

#include "../flow/GameHarness.h"
#include "TwoPurchases.h"
#include "game/flow/GameController.h"
#include "game/save/SchoolInfoJson.h"
#include "game/save/SettingExtension.h"

#include <gtest/gtest.h>

using namespace Korvath;

namespace {

// A school with one dart arena whose index, variant and decorations are given.
std::string DartArenaSchool(const std::string& arena) {
    // The argument lands between two members of the arena object, so it must be a bare list of
    // members such as "Index":99,"AnimationIndex":0,"Decorations":[] with no braces and no comma
    // at either end.
    return R"({"Id":1,"Arenas":[{"Type":1,)" + arena +
           R"(,"Attributes":[{"Attribute":1,"Level":1},{"Attribute":3,"Level":1},{"Attribute":2,"Level":1}]}],"Receptions":[{"Index":0,"Level":1}],"Recruit":{"Level":1}})";
}

// One damaged text and the key it is written under. The name also becomes part of the test's name,
// so it must be unique and hold only letters, digits and underscores, as GoogleTest demands.
struct DamageCase {
    const char* name;
    const char* key;
    std::string text;
    const char* reason;  // a word of the reported reason
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamageCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class SaveRepairCases : public ::testing::TestWithParam<DamageCase> {};

// Two starts are needed: the first must find, report and repair the damage, the second must find
// nothing left to report.
TEST_P(SaveRepairCases, KeepsTheDamagedTextAndRestoresTheLastGoodCopy) {
    const DamageCase& c = GetParam();
    Testing::GameHarness game(std::string("repair-") + c.name);
    // Two purchases are made so that the last good copy differs from the current value: the copy
    // holds the state after the first one, which is what a repair is expected to bring back.
    const SchoolInfo afterFirst = Testing::PlayTwoPurchases();
    game.Store().SetString(c.key, c.text);
    game.Restart();
    {
        GameController controller;
        // An assertion that stops the test, because the next line takes element 0.
        ASSERT_EQ(controller.SaveDamages().size(), 1u);
        const SaveDamage& damage = controller.SaveDamages()[0];
        EXPECT_EQ(damage.key, c.key);
        EXPECT_NE(damage.reason.find(c.reason), std::string::npos) << damage.reason;
        EXPECT_TRUE(damage.restored);
        EXPECT_EQ(game.Store().GetString(std::string(c.key) + ".Damaged"), c.text);
        ASSERT_FALSE(game.errors.empty());
        EXPECT_NE(game.errors[0].find(c.key), std::string::npos) << game.errors[0];
        // The purse goes 1000, 900, 600 over the two purchases, so 900 proves that the copy was
        // used, neither the latest amount nor a reset.
        if (std::string(c.key) == "CoinCount") {
            EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 900);
        } else {
            EXPECT_EQ(controller.School(), afterFirst);
        }
    }
    // Errors of the first start would otherwise still be in the list when the second start is
    // expected to log none.
    game.errors.clear();
    game.Restart();
    GameController again;
    EXPECT_TRUE(again.SaveDamages().empty()) << "the repair was saved";
    EXPECT_TRUE(game.errors.empty());
}

// The rows range from broken syntax, through well-formed JSON of the wrong shape, to values that
// contradict the game's tables or each other. The last field has to be a piece of the message for
// exactly that rule, so that a text refused for another reason fails the test. The amount "12,5"
// matters because std::stod in the C locale would stop at the comma and answer 12.
INSTANTIATE_TEST_SUITE_P(
    SaveRepair, SaveRepairCases,
    ::testing::Values(
        DamageCase{"truncated", "SchoolInfo_1", R"({"Id":1,"Arenas":[{"Index":0,)", "JSON"},
        DamageCase{"shape", "SchoolInfo_1", R"({"Id":1,"Arenas":{},"Receptions":[{"Index":0,"Level":1}],"Recruit":{"Level":1}})", "list"},
        DamageCase{"kind", "SchoolInfo_1", R"({"Id":1,"Arenas":[{"Index":0,"Type":7,"AnimationIndex":0,"Decorations":[],"Attributes":[{"Attribute":1,"Level":1},{"Attribute":3,"Level":1},{"Attribute":2,"Level":1}]}],"Receptions":[{"Index":0,"Level":1}],"Recruit":{"Level":1}})", "Build"},
        DamageCase{"arenalevel", "SchoolInfo_1", R"({"Id":1,"Arenas":[{"Index":0,"Type":1,"AnimationIndex":0,"Decorations":[],"Attributes":[{"Attribute":1,"Level":999},{"Attribute":3,"Level":1},{"Attribute":2,"Level":1}]}],"Receptions":[{"Index":0,"Level":1}],"Recruit":{"Level":1}})", "Arena table"},
        DamageCase{"desk", "SchoolInfo_1", R"({"Id":1,"Arenas":[],"Receptions":[{"Index":0,"Level":1},{"Index":9,"Level":1}],"Recruit":{"Level":1}})", "desk 9"},
        DamageCase{"desklevel", "SchoolInfo_1", R"({"Id":1,"Arenas":[],"Receptions":[{"Index":0,"Level":5000}],"Recruit":{"Level":1}})", "Reception"},
        DamageCase{"recruit", "SchoolInfo_1", R"({"Id":1,"Arenas":[],"Receptions":[{"Index":0,"Level":1}],"Recruit":{"Level":0}})", "Recruit"},
        DamageCase{"decoration", "SchoolInfo_1", R"({"Id":1,"Arenas":[{"Index":0,"Type":1,"AnimationIndex":0,"Decorations":[{"Id":4242,"Type":1}],"Attributes":[{"Attribute":1,"Level":1},{"Attribute":3,"Level":1},{"Attribute":2,"Level":1}]}],"Receptions":[{"Index":0,"Level":1}],"Recruit":{"Level":1}})", "Decorate"},
        DamageCase{"coins", "CoinCount", "12,5", "not a number"},
        DamageCase{"coinsword", "CoinCount", "lots", "not a number"},
        DamageCase{"coinsnegative", "CoinCount", "-500", "negative"},
        // An arena off the school's plots, or playing a variant that does not exist, would vanish or crash the scene.
        DamageCase{"plot", "SchoolInfo_1", DartArenaSchool(R"("Index":99,"AnimationIndex":0,"Decorations":[])"), "plots"},
        DamageCase{"plotnegative", "SchoolInfo_1", DartArenaSchool(R"("Index":-1,"AnimationIndex":0,"Decorations":[])"), "plots"},
        DamageCase{"variant", "SchoolInfo_1", DartArenaSchool(R"("Index":0,"AnimationIndex":5,"Decorations":[])"), "variant"},
        DamageCase{"decorationkind", "SchoolInfo_1", DartArenaSchool(R"("Index":0,"AnimationIndex":0,"Decorations":[{"Id":1,"Type":2}])"), "kind 2"},
        DamageCase{"decorationarena", "SchoolInfo_1", DartArenaSchool(R"("Index":0,"AnimationIndex":0,"Decorations":[{"Id":6,"Type":1}])"), "another kind of arena"},
        DamageCase{"decorationtwice", "SchoolInfo_1", DartArenaSchool(R"("Index":0,"AnimationIndex":0,"Decorations":[{"Id":1,"Type":1},{"Id":1,"Type":1}])"), "two decorations"},
        DamageCase{"slottwice", "SchoolInfo_1", R"({"Id":1,"Arenas":[{"Index":0,"Type":1,"AnimationIndex":0,"Decorations":[],"Attributes":[{"Attribute":1,"Level":1},{"Attribute":3,"Level":1},{"Attribute":2,"Level":1}]},{"Index":0,"Type":2,"AnimationIndex":0,"Decorations":[],"Attributes":[{"Attribute":1,"Level":1},{"Attribute":3,"Level":1},{"Attribute":2,"Level":1}]}],"Receptions":[{"Index":0,"Level":1}],"Recruit":{"Level":1}})", "slot 0"},
        DamageCase{"desktwice", "SchoolInfo_1", R"({"Id":1,"Arenas":[],"Receptions":[{"Index":0,"Level":1},{"Index":0,"Level":1}],"Recruit":{"Level":1}})", "desk 0"},
        // Parsed naively, a text this deep would exhaust the stack on every start.
        DamageCase{"deep", "SchoolInfo_1", std::string(100000, '[') + std::string(100000, ']'), "deeper than 32"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both keys lose their value and their copy, so there are two reports and neither may claim a
// restoration.
TEST(SaveRepair, WithoutAGoodCopyTheSchoolStartsOverAndTheDamagedTextStays) {
    Testing::GameHarness game("repair-nocopy");
    Testing::PlayTwoPurchases();
    game.Store().SetString("SchoolInfo_1", "garbage");
    game.Store().DeleteKey("SchoolInfo_1.LastGood");
    // std::stod accepts this word and returns a NaN, so an amount can parse without error and
    // still be unusable.
    game.Store().SetString("CoinCount", "NaN");
    game.Store().DeleteKey("CoinCount.LastGood");
    game.Restart();
    GameController controller;
    ASSERT_EQ(controller.SaveDamages().size(), 2u);
    EXPECT_FALSE(controller.SaveDamages()[0].restored);
    EXPECT_FALSE(controller.SaveDamages()[1].restored);
    EXPECT_EQ(controller.School(), SchoolInfo::Create(1));
    // A reset purse is empty. It does not get the 1000 coins of a new game, since the version
    // number is still there and this is no first start.
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 0);
    EXPECT_EQ(game.Store().GetString("SchoolInfo_1.Damaged"), "garbage");
    EXPECT_EQ(game.Store().GetString("CoinCount.Damaged"), "NaN");
    EXPECT_EQ(game.Store().GetInt("GameVersion", 0), 1);
}

// An empty text leaves nothing worth keeping, so no ".Damaged" key may appear and the logged line
// must not say that one was kept. The restoration itself works as for other damage.
TEST(SaveRepair, AnEmptySchoolIsReportedWithoutClaimingToKeepIt) {
    Testing::GameHarness game("repair-empty");
    const SchoolInfo afterFirst = Testing::PlayTwoPurchases();
    game.Store().SetString("SchoolInfo_1", "");
    game.Restart();
    GameController controller;
    ASSERT_EQ(controller.SaveDamages().size(), 1u);
    EXPECT_TRUE(controller.SaveDamages()[0].restored);
    EXPECT_EQ(controller.School(), afterFirst);
    EXPECT_FALSE(game.Store().HasKey("SchoolInfo_1.Damaged"));
    ASSERT_EQ(game.errors.size(), 1u);
    EXPECT_EQ(game.errors[0].find("kept as"), std::string::npos) << game.errors[0];
}

// The school and the coins are intact here and only the version is missing. Taking that for a
// first start would overwrite 600 coins and recruiting level 2 with the values of a new game.
TEST(SaveRepair, ALostVersionNumberDoesNotTurnASavedSchoolIntoAFirstStart) {
    Testing::GameHarness game("repair-version");
    Testing::PlayTwoPurchases();
    game.Store().DeleteKey("GameVersion");
    game.Restart();
    GameController controller;
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 600) << "not the 1000 of a new game";
    EXPECT_EQ(controller.School().Recruit->Level, 2);
    ASSERT_EQ(controller.SaveDamages().size(), 1u);
    EXPECT_EQ(controller.SaveDamages()[0].key, "GameVersion");
    // The start writes the version back, so the next one finds it in place.
    EXPECT_EQ(game.Store().GetInt("GameVersion", 0), 1);
}
