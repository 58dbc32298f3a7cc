// The shipped tables, loaded row by row with their real row types, and every
// cross-reference the game relies on: a missing row here is a crash or a stuck
// trainee at run time.
#include "game/data/DRArena.h"
#include "game/data/DRAssassinate.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DREntity.h"
#include "game/data/DRIncome.h"
#include "game/data/DRMusic.h"
#include "game/data/DRPara.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRRole.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/DRTower.h"
#include "game/data/DRUI.h"
#include "game/data/DRUIForm.h"
#include "game/data/DataTableExtension.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace Korvath;

namespace {

// Reads the table's text file line by line, parses each line that is neither empty nor a comment
// into a Row, and returns the rows in file order, which some tests depend on. The checks in here
// are EXPECTs because gtest's ASSERT macros need a function that returns void; a file that cannot
// be opened therefore fails the test and gives back an empty vector.
template <typename Row>
std::vector<Row> Load(const std::string& table) {
    const std::string path = std::string(KORVATH_SOURCE_DIR) + "/assets/Game/DataTables/" + table + ".txt";
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::vector<Row> rows;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        Row row;
        Framework::DataRowParseError e;
        EXPECT_TRUE(row.ParseDataRow(std::string_view(line), e))
            << table << " line " << number << " column " << e.column << ": " << e.message << " '" << e.text << "'";
        rows.push_back(row);
    }
    // insert().second is false when the id is already in the set, so ids 1, 2, 2 report one
    // repeat.
    std::set<int> ids;
    for (const auto& r : rows) EXPECT_TRUE(ids.insert(r.Id()).second) << table << " repeats id " << r.Id();
    return rows;
}

// A linear search by exact name; with a repeated name the first row wins. A missing row records a
// failure here, and the empty string returned lets the caller go on to its own check.
std::string ParaValue(const std::vector<DRPara>& para, const std::string& name) {
    for (const auto& p : para)
        if (p.Name() == name) return p.Value();
    ADD_FAILURE() << "no Para row " << name;
    return "";
}

template <typename Row>
std::set<int> Ids(const std::vector<Row>& rows) {
    std::set<int> ids;
    for (const auto& r : rows) ids.insert(r.Id());
    return ids;
}

}  // namespace

TEST(TableConsistency, ArenaRowsCoverEveryReachableLevel) {
    const auto builds = Load<DRBuild>("Build");
    const auto arena = Load<DRArena>("Arena");
    ASSERT_EQ(builds.size(), 3u);
    for (const auto& b : builds) {
        for (int attribute : {1, 2}) {
            // The pointers lead into arena, which stays unchanged while they are used. The map
            // sorts by level, so begin() is the lowest and rbegin() the highest whatever the file
            // order; a level given twice keeps the later row.
            std::map<int, const DRArena*> levels;
            for (const auto& r : arena)
                if (r.BuildId() == b.Id() && r.Attribute() == attribute) levels[r.Level()] = &r;
            ASSERT_FALSE(levels.empty()) << "build " << b.Id() << " attribute " << attribute;
            EXPECT_EQ(levels.begin()->first, 1);
            // The keys are distinct and start at 1, so the highest equals the count exactly when
            // there is no gap: levels 1, 2, 4 make a count of 3 against a highest of 4.
            EXPECT_EQ(levels.rbegin()->first, static_cast<int>(levels.size())) << "levels must not skip";
            for (const auto& [level, row] : levels) {
                EXPECT_GT(row->Para(), 0) << "build " << b.Id() << " attribute " << attribute << " level " << level;
                const bool last = level == levels.rbegin()->first;
                // Both directions are checked at once: a free level in the middle fails, and so
                // does a price on the last.
                EXPECT_EQ(row->Cost() > 0, !last) << "only the last level is free of a price";
            }
            if (attribute == 1) {
                // Attribute 1 alone is compared with Facility: its Para, rounded to the nearest
                // whole number, counts places, so 5.0 fits a Facility of 5 and 6.0 does not.
                EXPECT_LE(std::lround(levels.rbegin()->second->Para()), b.Facility()) << "more places than slots";
            }
        }
    }
}

TEST(TableConsistency, IncomeMilestonesStartAtOneAscendAndEachHasItsDecoration) {
    const auto income = Load<DRIncome>("Income");
    const auto decorate = Load<DRDecorate>("Decorate");
    for (ArenaType kind : {ArenaType::Dart, ArenaType::Fireball, ArenaType::Double}) {
        // Rows keep their file order here and are not sorted, so the checks below also demand that
        // the file lists each kind's milestones in ascending order.
        std::vector<const DRIncome*> track;
        for (const auto& r : income)
            if (r.Type() == kind) track.push_back(&r);
        ASSERT_FALSE(track.empty());
        EXPECT_EQ(track.front()->Lv(), 1);
        // Starts at the second milestone: the first has no predecessor to compare with and is not
        // asked for a decoration.
        for (std::size_t i = 1; i < track.size(); ++i) {
            EXPECT_GT(track[i]->Lv(), track[i - 1]->Lv());
            // A multiple of 2 followed by 6 passes as a gain of 3; 4 followed by 6 leaves a
            // remainder of 2 and fails.
            EXPECT_EQ(track[i]->Multiple() % track[i - 1]->Multiple(), 0) << "the screen shows the gain as a whole factor";
            const bool offered = std::any_of(decorate.begin(), decorate.end(), [&](const DRDecorate& d) {
                return d.ArenaType() == kind && d.Lv() == track[i]->Lv();
            });
            EXPECT_TRUE(offered) << "no decoration at milestone " << track[i]->Lv();
        }
    }
    for (const auto& d : decorate) {
        const bool replaces = d.Type() == DecorationType::Floor || d.Type() == DecorationType::Platform;
        if (replaces) {
            EXPECT_TRUE(d.ReplaceImageNames().has_value()) << "decoration " << d.Id();
        }
        EXPECT_EQ(d.AtlasName(), "Scene");
    }
}

TEST(TableConsistency, EveryDeskAndRecruitingLevelHasARowThatNeverDividesByZero) {
    const auto reception = Load<DRReception>("Reception");
    for (int desk = 0; desk < 8; ++desk) {
        std::set<int> levels;
        for (const auto& r : reception) {
            if (r.Index() != desk) continue;
            levels.insert(r.Level());
            EXPECT_GT(r.Para(), 0);
        }
        ASSERT_FALSE(levels.empty()) << "desk " << desk;
        EXPECT_EQ(*levels.begin(), 1);
        EXPECT_EQ(*levels.rbegin(), static_cast<int>(levels.size()));
    }
    const auto recruit = Load<DRRecruit>("Recruit");
    for (std::size_t i = 0; i < recruit.size(); ++i) {
        // Position decides: the row at index i must hold level i + 1, so a table in another order
        // fails even if it is complete.
        EXPECT_EQ(recruit[i].Level(), static_cast<int>(i) + 1);
        EXPECT_GT(recruit[i].Para(), 0);
    }
}

TEST(TableConsistency, ParametersAreAllThereAndParse) {
    const auto para = Load<DRPara>("Para");
    EXPECT_EQ(DataTableExtension::SplitList(ParaValue(para, "Defalut_Resource")).size(), 2u);
    EXPECT_EQ(DataTableExtension::SplitList(ParaValue(para, "BaseFulfill")).size(), 2u);
    EXPECT_EQ(DataTableExtension::SplitList(ParaValue(para, "MoveSpeed")).size(), 2u);
    // value_or(0) turns a value that gives no number into 0, which then fails the greater-than
    // check, so one line covers unreadable, zero and negative values.
    for (const char* key : {"Max_Queue"}) EXPECT_GT(ColumnParse::Int(ParaValue(para, key)).value_or(0), 0) << key;
    for (const char* key : {"WaitTime", "Cost_Multiple", "ScanDistance", "AssassinateDistance"})
        EXPECT_GT(ColumnParse::Float(ParaValue(para, key)).value_or(0), 0) << key;
    for (int desk = 2; desk <= 8; ++desk)
        EXPECT_GT(ColumnParse::Double(ParaValue(para, "Unlock_Reception" + std::to_string(desk))).value_or(0), 0);
    // A new school can afford its first arena and nothing more.
    const auto builds = Load<DRBuild>("Build");
    // The first entry of the pair must equal the cost of the Build table's first row exactly.
    // Double yields an optional, and an empty one equals no cost, so an unreadable number fails as
    // well.
    EXPECT_EQ(ColumnParse::Double(DataTableExtension::SplitList(ParaValue(para, "Defalut_Resource"))[0]),
              builds.front().Cost());
}

TEST(TableConsistency, TechnicalTablesHoldEveryIdTheGameNames) {
    // The id sets are tested for what they must contain. Extra rows pass here; for entities and
    // forms they are caught by the exact comparison in EntityAndFormRowsCarryTheNamesOfTheirIds.
    const auto entities = Ids(Load<DREntity>("Entity"));
    for (int id = 1; id <= 19; ++id) EXPECT_TRUE(entities.count(id)) << "entity type " << id;
    const auto forms = Ids(Load<DRUIForm>("UIForm"));
    for (int id = 1; id <= 10; ++id) EXPECT_TRUE(forms.count(id)) << "form " << id;
    const auto sounds = Ids(Load<DRSound>("Sound"));
    for (int id = 1; id <= 7; ++id) EXPECT_TRUE(sounds.count(id)) << "sound " << id;
    const auto music = Ids(Load<DRMusic>("Music"));
    EXPECT_TRUE(music.count(1) && music.count(2));
    const auto scenes = Load<DRScene>("Scene");
    ASSERT_FALSE(scenes.empty());
    for (const auto& s : scenes) EXPECT_TRUE(s.BackgroundMusicId() == 0 || music.count(s.BackgroundMusicId()));
    const auto ui = Load<DRUI>("UI");
    // Nine rows are needed, with the kind in the hundreds and the attribute in the units: kind 2
    // with attribute 3 is SubType 203.
    for (int kind = 1; kind <= 3; ++kind)
        for (int attribute = 1; attribute <= 3; ++attribute)
            EXPECT_TRUE(std::any_of(ui.begin(), ui.end(), [&](const DRUI& r) {
                return r.Type() == UpgradeType::Arena && r.SubType() == kind * 100 + attribute;
            })) << "arena UI row " << kind * 100 + attribute;
}

TEST(TableConsistency, RolesCoverEveryTypeAndTheRowsTheMiniGamesName) {
    const auto roles = Load<DRRole>("Role");
    std::set<RoleType> types;
    for (const auto& r : roles) {
        types.insert(r.Type());
        EXPECT_EQ(r.Icon().size(), 4u) << "role " << r.Id() << ": head, body, arm and leg";
    }
    EXPECT_EQ(types.size(), 4u);
    const auto ids = Ids(roles);
    EXPECT_TRUE(ids.count(3) && ids.count(9));
    const auto sections = Load<DRAssassinate>("Assassinate");
    std::set<int> stages;
    for (const auto& s : sections) {
        // Sections of other levels are passed over. Within level 1, stage 1 is not asked for an
        // enemy or a patrol, while later stages need an existing role and a patrol of two entries.
        if (s.Level() != 1) continue;
        stages.insert(s.Stage());
        if (s.Stage() > 1) {
            EXPECT_TRUE(ids.count(s.Enemy())) << "section " << s.Id();
            EXPECT_EQ(DataTableExtension::SplitList(s.Patrol()).size(), 2u);
        }
    }
    EXPECT_EQ(stages, (std::set<int>{1, 2, 3, 4}));
}

TEST(TableConsistency, TheTowerHasAFloorForEveryKill) {
    const auto towers = Load<DRTower>("Tower");
    ASSERT_FALSE(towers.empty());
    // The lowest id is chosen, so row order does not matter. The reference points into towers,
    // which must stay alive and unchanged while t is used.
    const DRTower& t = *std::min_element(towers.begin(), towers.end(),
                                         [](const DRTower& a, const DRTower& b) { return a.Id() < b.Id(); });
    int kills = 0;
    for (const auto& f : t.LeftTower()) kills += f.Count;
    for (const auto& f : t.RightTower()) kills += f.Count;
    // Kill k stands on floor k / 2 of alternating towers, starting with the faced one.
    const std::size_t faced = static_cast<std::size_t>((kills + 1) / 2), other = static_cast<std::size_t>(kills / 2);
    const auto& first = t.Direction() == 0 ? t.RightTower() : t.LeftTower();
    const auto& second = t.Direction() == 0 ? t.LeftTower() : t.RightTower();
    EXPECT_GE(first.size(), (faced + 1) / 2 + (faced + 1) % 2 - 1 + 1 > 0 ? (faced + 1) / 2 : 0);
    // Traced for 5 kills: k = 0, 2, 4 need floors 0, 1, 2 of the first tower, and k = 1, 3 need
    // floors 0 and 1 of the second, so three and two floors are enough.
    for (int k = 0; k < kills; ++k) {
        const auto& tower = k % 2 == 0 ? first : second;
        EXPECT_LT(static_cast<std::size_t>(k / 2), tower.size()) << "kill " << k;
    }
    (void)other;
}

TEST(TableConsistency, EntityAndFormRowsCarryTheNamesOfTheirIds) {
    std::map<int, std::string> entities, forms;
    for (const auto& e : Load<DREntity>("Entity")) entities[e.Id()] = e.AssetName();
    for (const auto& f : Load<DRUIForm>("UIForm")) forms[f.Id()] = f.AssetName();
    namespace E = Constant::Entity;
    const std::map<int, std::string> entityNames{
        {E::GameScene, "GameScene"}, {E::EmptyArena, "EmptyArena"}, {E::ProgressBar, "ProgressBar"},
        {E::EffectCoin, "EffectCoin"}, {E::EffectCoinText, "EffectCoinText"}, {E::EffectRoomBuild, "EffectRoomBuild"},
        {E::EffectBuilt, "EffectBuilt"}, {E::EffectFog, "EffectFog"}, {E::EffectFacilityBuild, "EffectFacilityBuild"},
        {E::EffectDecoration, "EffectDecoration"}, {E::BattleScene, "BattleScene"}, {E::EffectCall, "EffectCall"},
        {E::EffectBloodText, "EffectBloodText"}, {E::Dart, "Dart"}, {E::RoleEnemy, "RoleEnemy"},
        {E::RolePlayer, "RolePlayer"}, {E::TowerScene, "TowerScene"}, {E::TowerLevelTop, "TowerLevelTop"},
        {E::TowerLevelBottom, "TowerLevelBottom"}};
    // Whole maps are compared, so a missing row, an extra row and a wrong name all fail. A new
    // entity row needs a line in entityNames too.
    EXPECT_EQ(entities, entityNames);
    const std::map<int, std::string> formNames{
        {1, "BuildForm"}, {2, "RecruitUpgradeForm"}, {3, "ArenaUpgradeForm"}, {4, "ReceptionUpgradeForm"},
        {5, "SourceBarForm"}, {6, "CallForm"}, {7, "SlideHandForm"}, {8, "AttackForm"}, {9, "AssassinateForm"},
        {10, "TowerForm"}, {11, "SettingForm"}, {12, "AwayForm"}, {13, "SaveProblemForm"}, {14, "ResultForm"}, {15, "DefendForm"}, {20, "BoostForm"}};
    EXPECT_EQ(forms, formNames);
}

// Every asset a table names exists.
TEST(TableConsistency, EveryAssetATableNamesExists) {
    // Asset paths begin with "Assets/Game/", which is cut off by length and replaced by the source
    // tree's directory: Assets/Game/Music/MainMusic.mp3 is looked up as
    // assets/Game/Music/MainMusic.mp3 under KORVATH_SOURCE_DIR.
    auto exists = [](const std::string& asset) {
        return std::filesystem::exists(std::string(KORVATH_SOURCE_DIR) + "/assets/Game/" + asset.substr(std::string("Assets/Game/").size()));
    };
    // One existing candidate is enough. The failure text prints the first, so the list must hold
    // at least one.
    auto check = [&](const std::string& table, int id, const std::vector<std::string>& candidates) {
        const bool found = std::any_of(candidates.begin(), candidates.end(), [&](const std::string& a) { return exists(a); });
        EXPECT_TRUE(found) << table << " row " << id << " names a missing asset: " << candidates.front();
    };
    for (const auto& e : Load<DREntity>("Entity"))
        check("Entity", e.Id(), {AssetUtility::GetEntityAsset(e.AssetName()), AssetUtility::GetEffectAssets(e.AssetName())});
    for (const auto& b : Load<DRBuild>("Build")) {
        // Two separate calls, since one call with both paths would pass when just one of them
        // exists.
        check("Build", b.Id(), {AssetUtility::GetEntityAsset(b.Entity())});
        check("Build", b.Id(), {AssetUtility::GetEntityAsset(b.Template())});
    }
    for (const auto& r : Load<DRRole>("Role")) check("Role", r.Id(), {AssetUtility::GetEntityAsset(r.Template())});
    for (const auto& a : Load<DRAssassinate>("Assassinate")) check("Assassinate", a.Id(), {AssetUtility::GetEntityAsset(a.Template())});
    for (const auto& f : Load<DRUIForm>("UIForm")) check("UIForm", f.Id(), {AssetUtility::GetUIFormAsset(f.AssetName())});
    // What the start-up loads has no excuse.
    for (const auto& s : Load<DRScene>("Scene")) EXPECT_TRUE(exists(AssetUtility::GetSceneAsset(s.AssetName()))) << s.AssetName();
    EXPECT_TRUE(exists(AssetUtility::GetSceneAsset("Splash")));
    for (const auto& m : Load<DRMusic>("Music")) EXPECT_TRUE(exists(AssetUtility::GetMusicAsset(m.AssetName()))) << m.AssetName();
    for (const auto& s : Load<DRSound>("Sound")) EXPECT_TRUE(exists(AssetUtility::GetSoundAsset(s.AssetName()))) << s.AssetName();
}
