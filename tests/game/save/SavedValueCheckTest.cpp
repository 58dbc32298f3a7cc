// Every saved value is checked by its kind at start, whatever the file holds:
// the damaged one is kept, reported, and restored from its last good copy, or
// without one reset and reported as reset (never as restored).
#include "../flow/GameHarness.h"
#include "TwoPurchases.h"
#include "game/flow/GameController.h"
#include "game/save/SaveRepair.h"
#include "game/save/SchoolInfoJson.h"
#include "game/save/SettingExtension.h"
#include "testing/RawPrefs.h"

#include <gtest/gtest.h>

using namespace Korvath;

namespace {

// The type code and the value are given separately because they may contradict each other, as with
// code 2 beside NULL. The flag hasCopy describes the key, not the run: whether a copy is really
// present also depends on the second test parameter.
struct KindCase {
    const char* name;
    const char* key;
    int typeCode;          // 0 int, 1 float, 2 text, anything else unknown
    std::string sqlValue;  // as an SQL literal
    std::string kept;      // the text kept under ".Damaged" (empty: nothing kept)
    const char* reason;    // words of the reported reason
    bool hasCopy;          // the key keeps last good copies
};

// GoogleTest prints a tuple element by element and uses this for the first one, so a failure names
// the case instead of dumping bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// 400 nines are far beyond the largest double, about 1.8e308, so the amount overflows. They also
// exceed what the log line may hold, which forces the value to be cut there. This must stay above
// kKinds, which copies it during initialisation in order of definition.
const std::string kLong(400, '9');

// Text values carry their own SQL quotes, so '850' is a text and a bare 5 a number. A value can be
// damaged by its type alone: the version '1' has the right digits but is refused as a text. Words
// such as 'inf' and 'nan' are in the list because std::stod accepts them.
const KindCase kKinds[] = {
    {"coins_int", "CoinCount", 0, "5", "5", "stored as a whole number, not as a text", true},
    {"coins_float", "CoinCount", 1, "5.5", "5.5", "stored as a decimal number", true},
    {"coins_code99", "CoinCount", 99, "'850'", "850", "type code 99", true},
    {"coins_empty", "CoinCount", 2, "''", "", "it is empty", true},
    {"coins_null", "CoinCount", 2, "NULL", "", "it is empty", true},
    {"coins_unparsable", "CoinCount", 2, "'12,5'", "12,5", "is not a number", true},
    {"coins_infinite", "CoinCount", 2, "'inf'", "inf", "is not finite", true},
    {"coins_nan", "CoinCount", 2, "'nan'", "nan", "is not finite", true},
    {"coins_negative", "CoinCount", 2, "'-5'", "-5", "is negative", true},
    {"coins_range", "CoinCount", 2, "'" + kLong + "'", kLong, "is out of range", true},
    // Jade is written only at the first start: it has no last good copy yet.
    {"jade_int", "JadeCoin", 0, "3", "3", "stored as a whole number", false},
    {"school_int", "SchoolInfo_1", 0, "1", "1", "stored as a whole number", true},
    {"school_empty", "SchoolInfo_1", 2, "''", "", "it is empty", true},
    {"version_text", "GameVersion", 2, "'1'", "1", "stored as a text, not as a whole number", false},
    {"version_negative", "GameVersion", 0, "-3", "-3", "out of range", false},
    {"mark_text", "AwayClock", 2, "'yesterday'", "yesterday", "not a time mark", false},
    {"mark_int", "AwayClock", 0, "7", "7", "stored as a whole number", false},
    {"volume_range", "Setting.MusicVolume", 1, "7.5", "7.5", "out of range", false},
    {"volume_text", "Setting.SoundVolume", 2, "'loud'", "loud", "stored as a text", false},
    {"mute_five", "Setting.MusicMuted", 0, "5", "5", "neither 0 nor 1", false},
    {"language_int", "Setting.Language", 0, "1", "1", "stored as a whole number", false},
};

}  // namespace

// The second parameter says whether the last good copy is left in place.
class SavedValueKinds : public ::testing::TestWithParam<std::tuple<KindCase, bool>> {};

TEST_P(SavedValueKinds, AreKeptReportedAndRestoredOrResetAsSaid) {
    const auto& [c, withCopy] = GetParam();
    Testing::GameHarness game(std::string("kind-") + c.name);
    const SchoolInfo afterFirst = Testing::PlayTwoPurchases();
    // The game is stopped first because the row is put into the file from outside: the store's
    // setters take no type code, so they could not write code 99.
    game.Stop();
    const auto file = game.DataDir() / "prefs.sqlite";
    Testing::PutRawRow(file, c.key, c.typeCode, c.sqlValue);
    if (!withCopy) Testing::DeleteRawRow(file, std::string(c.key) + ".LastGood");
    game.Start();
    // Both must hold. For coins_int the run with the copy expects a restoration and the other a
    // reset; for jade_int both expect a reset, since that key has no copy to begin with.
    const bool restored = withCopy && c.hasCopy;
    {
        GameController controller;
        ASSERT_EQ(controller.SaveDamages().size(), 1u);
        const SaveDamage& damage = controller.SaveDamages()[0];
        EXPECT_EQ(damage.key, c.key);
        EXPECT_NE(damage.reason.find(c.reason), std::string::npos) << damage.reason;
        EXPECT_EQ(damage.restored, restored) << "the report must say what was done";
        // Exactly one line, so the checks below are sure to read the report of this damage.
        ASSERT_EQ(game.errors.size(), 1u);
        const std::string& line = game.errors[0];
        EXPECT_NE(line.find(c.key), std::string::npos) << line;
        EXPECT_NE(line.find(restored ? "its last good copy was restored" : "there is no good copy"), std::string::npos) << line;
        EXPECT_LT(line.size(), 400u) << "a long value is cut in the log";
        if (c.kept.empty()) {
            // HasKey is asked because an empty text would not tell a missing key from one that was
            // kept empty.
            EXPECT_FALSE(game.Store().HasKey(std::string(c.key) + ".Damaged"));
        } else {
            // Whatever type the row had, it is kept as text: the number 7.5 becomes "7.5".
            EXPECT_EQ(game.Store().GetString(std::string(c.key) + ".Damaged"), c.kept);
        }
        auto& settings = GameEntry::Setting();
        const std::string key = c.key;
        // Each key has its own fallback. A new kind of key needs a branch here, or only its report
        // and its kept text are checked.
        if (key == "CoinCount") {
            EXPECT_EQ(SettingExtension::GetCoinCount(settings), restored ? 900 : 0);
        } else if (key == "SchoolInfo_1") {
            EXPECT_EQ(controller.School(), restored ? afterFirst : SchoolInfo::Create(1));
        } else if (key == "GameVersion") {
            EXPECT_EQ(game.Store().GetInt("GameVersion", 0), 1);
        } else if (key.starts_with("Setting.") || key == "AwayClock") {
            // The key is removed rather than rewritten, so the default given by whoever reads it
            // applies again.
            EXPECT_FALSE(game.Store().HasKey(key)) << "back to its default";
        }
    }
    game.errors.clear();
    game.Restart();
    GameController again;
    EXPECT_TRUE(again.SaveDamages().empty()) << "the repair was saved";
    EXPECT_TRUE(game.errors.empty());
}

// Combine pairs each row with false and true, so a row runs once without its copy and once with
// it.
INSTANTIATE_TEST_SUITE_P(SaveRepair, SavedValueKinds, ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Bool()),
                         [](const auto& info) {
                             // The suffix keeps the two runs of a row apart, as in
                             // coins_int_nocopy and coins_int_withcopy; GoogleTest refuses
                             // duplicate names.
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_withcopy" : "_nocopy");
                         });

TEST(SaveRepair, ShownCutsLongTextsOnACharacterBoundary) {
    EXPECT_EQ(SaveRepair::Shown("12,5"), "12,5");
    // 10 * 1024 * 1024 is 10485760, the byte count that the shortened text has to mention.
    const std::string huge(10 * 1024 * 1024, '7');
    const std::string shown = SaveRepair::Shown(huge);
    EXPECT_LT(shown.size(), 100u);
    EXPECT_NE(shown.find("10485760 bytes"), std::string::npos) << shown;
    // One byte, then three-byte characters: byte 48 falls inside one.
    std::string chinese = "a";
    // The text is 1 + 40 * 3 = 121 bytes of UTF-8. Its characters start at 1, 4, 7 and so on up to
    // 46, whose three bytes are 46 to 48. A cut after 48 bytes would keep two of them, so the cut
    // has to move back to 46.
    for (int i = 0; i < 40; ++i) chinese += "金";
    const std::string cut = SaveRepair::Shown(chinese);
    EXPECT_EQ(cut.substr(0, 46), chinese.substr(0, 46));
    // The ellipsis is itself three bytes in UTF-8, hence the length of 3 here.
    EXPECT_EQ(cut.substr(46, 3), "…") << "whole characters only";
}
