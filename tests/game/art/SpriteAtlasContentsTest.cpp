// The packed sprite atlases against what the game and its templates ask of them:
// every sprite a table or a template names exists in its atlas, every character
// look fits the one shared rig, 9-slice borders fit their sprites, and no sprite
// that stands alone is cut off at the edge of its cell.
#include "engine/assets/PngImage.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Korvath;

namespace {

// The atlases come from the build folder and the tables from the source folder, so the atlases
// have to be packed before these tests run.
const std::filesystem::path kAtlasFolder = std::filesystem::path(KORVATH_BINARY_DIR) / "assets/Game/SpriteAtlas";
const std::filesystem::path kTableFolder = std::filesystem::path(KORVATH_SOURCE_DIR) / "assets/Game/DataTables";

// A cell in the atlas image, in pixels counted from the top left. The pivot is a fraction of the
// cell, and its y runs the other way: 0 is the bottom edge and 1 the top.
struct PackedSprite {
    int x = 0, y = 0, w = 0, h = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
    std::array<float, 4> border{};  // left, bottom, right, top
};

using Atlas = std::map<std::string, PackedSprite>;

const std::map<std::string, Atlas>& Atlases() {
    // A function-local static, so the five manifests are parsed on the first call and shared by
    // later ones. A missing file or key throws there instead of giving an empty atlas.
    static const std::map<std::string, Atlas> atlases = [] {
        std::map<std::string, Atlas> all;
        for (const char* name : {"Scene", "UI", "Role", "Adventure", "Battle"}) {
            std::ifstream in(kAtlasFolder / (std::string(name) + ".json"));
            const nlohmann::json manifest = nlohmann::json::parse(in);
            Atlas& atlas = all[name];
            for (const auto& s : manifest.at("sprites")) {
                PackedSprite sprite{s.at("x"), s.at("y"), s.at("w"), s.at("h"), s.at("pivot")[0], s.at("pivot")[1]};
                // Sprites without a border keep the four zeros, which the border test reads as not
                // sliced.
                if (s.contains("border")) {
                    for (std::size_t i = 0; i < 4; ++i) sprite.border[i] = s.at("border")[i];
                }
                atlas[s.at("name")] = sprite;
            }
        }
        return all;
    }();
    return atlases;
}

// Returns the rows in file order. The checks are EXPECTs because ASSERT cannot be used in a
// function that returns a value, so a row that fails to parse is reported and still added.
template <typename Row>
std::vector<Row> ReadTable(const std::string& file) {
    std::ifstream in(kTableFolder / file);
    EXPECT_TRUE(in) << file;
    std::vector<Row> rows;
    std::string line;
    // The number also counts the comments and blank lines skipped below, so a failure points at
    // the real line of the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        Row row;
        Framework::DataRowParseError error;
        EXPECT_TRUE(row.ParseDataRow(std::string_view(line), error)) << file << ":" << number << " " << error.message;
        rows.push_back(row);
    }
    return rows;
}

void ExpectSprite(const std::string& atlas, const std::string& name, const std::string& wanter) {
    const auto found = Atlases().find(atlas);
    // Stops before the iterator is used when the atlas is unknown. It leaves just this helper, so
    // the caller's loop goes on and one run reports every missing name.
    ASSERT_NE(found, Atlases().end()) << atlas;
    EXPECT_TRUE(found->second.contains(name)) << wanter << " names sprite " << name << ", missing from atlas " << atlas;
}

// Adds up to 7 + 10 + 3 + 3 = 23 looks. The first one is the reference the rig test measures the
// others against, and the numbered ones start at 1.
const std::vector<std::string> kLooks = [] {
    std::vector<std::string> looks{"Reception", "Recruit", "Trainer", "Hero", "TowerPlayer", "TowerEnemy",
                                   "BattleTrainer"};
    for (int i = 1; i <= 10; ++i) looks.push_back("Trainee" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) looks.push_back("Guard" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) looks.push_back("BattleEnemy" + std::to_string(i));
    return looks;
}();

}  // namespace

TEST(SpriteAtlasContents, TablesNameOnlySpritesThatExist) {
    for (const auto& row : ReadTable<DRDecorate>("Decorate.txt")) {
        const std::string wanter = "Decorate row " + std::to_string(row.Id());
        ExpectSprite(row.AtlasName(), row.Icon(), wanter);
        // A row without replacement images gives an empty list here, so only its icon is checked.
        for (const auto& name : row.ReplaceImageNames().value_or(std::vector<std::string>{})) {
            ExpectSprite(row.AtlasName(), name, wanter);
        }
    }
    for (const auto& row : ReadTable<DRBuild>("Build.txt")) ExpectSprite("UI", row.Icon(), "Build row " + std::to_string(row.Id()));
}

TEST(SpriteAtlasContents, TemplatesFindTheSpritesTheyAreWrittenAgainst) {
    // Written out by hand, not read from the templates, so a template that takes up another sprite
    // needs its name added here to be covered.
    const std::map<std::string, std::vector<std::string>> wanted{
        {"Scene", {"Sky", "City_Far", "Street", "Door", "Counter", "Desk", "RecruitStand", "Plot_Empty", "BuildSign",
                   "Road", "Fx_Coin", "Fx_Spark", "Fx_Dust", "Fx_Fog", "Fx_Flash", "Fx_Scaffold", "ProgressBar_Frame",
                   "ProgressBar_Fill"}},
        {"UI", {"I_ArenaDart", "I_ArenaFireball", "I_ArenaDouble", "I_Count", "I_Count_Fireball", "I_Count_Double", "I_Speed", "I_Income", "I_Recruit",
                "I_Reception", "I_Coin", "I_Jade", "I_Reputation", "Switch_Stealth", "Switch_Tower", "Switch_Battle",
                "U_Panel", "U_Frame", "U_Button", "U_ButtonPressed", "U_ButtonGrey", "U_ReceptionLock", "U_Close",
                "U_Treasure", "U_ProgressFrame", "U_ProgressFill", "U_ResourceBar", "U_Hand", "U_Btn_Hide",
                "U_Btn_Attack", "U_Btn_Back", "U_Btn_Call", "U_Result_Win", "U_Result_Lose", "U_Rain"}},
        {"Adventure", {"Night_Street", "Night_Roof", "Night_Lantern", "Night_Sky", "Tower_Left", "Tower_Right",
                       "Tower_Floor", "Tower_Ground", "Tower_Far", "Dart"}},
        {"Battle", {"Battle_Field", "Battle_Sky"}},
    };
    for (const auto& [atlas, names] : wanted) {
        for (const auto& name : names) ExpectSprite(atlas, name, "a template");
    }
    // Puts the names together from the kind, as in "Floor_Dart" or "Ornament_Dart_1": four pieces
    // and six decorations, ten sprites for each kind.
    for (const char* kind : {"Dart", "Fireball", "Double"}) {
        const std::string k = kind;
        for (const std::string piece : {"Floor_", "Platform_", "Facility_", "Wall_"}) ExpectSprite("Scene", piece + k, "arena " + k);
        for (int i = 1; i <= 3; ++i) {
            ExpectSprite("Scene", "Ornament_" + k + "_" + std::to_string(i), "arena " + k);
            ExpectSprite("Scene", "WallDeco_" + k + "_" + std::to_string(i), "arena " + k);
        }
    }
    // With four parts each, the 23 looks need 92 sprites.
    for (const auto& look : kLooks) {
        for (const char* part : {"_Head", "_Body", "_Arm", "_Leg"}) ExpectSprite("Role", look + part, "character " + look);
    }
}

// One character template serves every look, so a part must sit on its joint the
// same way in every look: same size, same pivot.
TEST(SpriteAtlasContents, EveryLookFitsTheSharedRig) {
    const Atlas& role = Atlases().at("Role");
    for (const char* part : {"_Head", "_Body", "_Arm", "_Leg"}) {
        // A missing part of the reference look throws and ends the test, since nothing could be
        // compared without it; a missing part of another look is passed over below.
        const PackedSprite& reference = role.at(kLooks.front() + part);
        for (const auto& look : kLooks) {
            const auto it = role.find(look + part);
            if (it == role.end()) continue;  // reported by the test above
            const PackedSprite& s = it->second;
            EXPECT_EQ(s.w, reference.w) << look << part;
            EXPECT_EQ(s.h, reference.h) << look << part;
            EXPECT_FLOAT_EQ(s.pivotX, reference.pivotX) << look << part;
            EXPECT_FLOAT_EQ(s.pivotY, reference.pivotY) << look << part;
        }
    }
    // Heads hang from the neck below them; limbs from the joint above them.
    EXPECT_LT(role.at("Trainee1_Head").pivotY, 0.2f);
    EXPECT_GT(role.at("Trainee1_Arm").pivotY, 0.7f);
    EXPECT_GT(role.at("Trainee1_Leg").pivotY, 0.7f);
}

TEST(SpriteAtlasContents, NineSliceBordersLeaveAMiddle) {
    for (const auto& [atlasName, atlas] : Atlases()) {
        for (const auto& [name, s] : atlas) {
            // The names follow the order stored in the manifest, so left pairs with right and
            // bottom with top.
            const auto& [left, bottom, right, top] = s.border;
            // Strictly less, so that at least part of the sprite is left to stretch: borders of 20
            // and 20 fail on a width of 40 and pass on 41. A sprite without borders passes as long
            // as it has a size.
            EXPECT_LT(left + right, static_cast<float>(s.w)) << atlasName << "/" << name;
            EXPECT_LT(bottom + top, static_cast<float>(s.h)) << atlasName << "/" << name;
        }
    }
    for (const char* name : {"U_Panel", "U_Frame", "U_Button", "U_ButtonPressed", "U_ButtonGrey", "U_ProgressFrame",
                             "U_ProgressFill", "U_ResourceBar"}) {
        // Looks at the left border alone, which is enough to tell a sliced sprite from one left at
        // the zero default.
        EXPECT_GT(Atlases().at("UI").at(name).border[0], 0.0f) << name << " is stretched by screens";
    }
}

// A shape drawn past its sprite's edge is cut off with a hard line. Sprites that
// tile or fill edge to edge are meant to reach it. Cell rows run top to bottom.
TEST(SpriteAtlasContents, StandaloneSpritesFadeOutBeforeTheirEdges) {
    // Matched by sprite name in every atlas, so a new sprite that tiles or fills its cell has to
    // be added here or the test reports it.
    const std::set<std::string> edgeToEdge{"Sky", "City_Far", "Street", "Yard", "Grass", "Road", "Fence",
                                           "Night_Sky", "Night_Street", "Night_Far", "Tower_Far", "Tower_Ground", "Tower_Sky",
                                           "Tower_Wall", "Tower_Top", "Battle_Sky",
                                           "Battle_Field", "U_Rain"};
    for (const auto& [atlasName, atlas] : Atlases()) {
        // The image shares its manifest's name and is loaded once for all the sprites on it.
        const Engine::PngImage sheet = Engine::LoadPngImage(kAtlasFolder / (atlasName + ".png"));
        for (const auto& [name, s] : atlas) {
            if (edgeToEdge.contains(name)) continue;
            int opaque = 0;
            // Four bytes a pixel with alpha last: in a sheet 10 wide, the pixel at x 2, y 1 is at
            // (1 * 10 + 2) * 4 + 3 = 51. The cast comes first so that the product is not worked
            // out in int.
            const auto alpha = [&](int x, int y) { return sheet.rgba[(static_cast<std::size_t>(y) * sheet.width + x) * 4 + 3]; };
            // A sprite anchored on an edge (a house on the ground, a lantern on its hook) may be flush with it.
            const bool topFree = s.pivotY < 1.0f, bottomFree = s.pivotY > 0.0f;
            // Walks the top and bottom rows together, each comparison adding 0 or 1. Alpha up to
            // 96 of 255 is let through, so a soft rim may reach the edge.
            for (int x = s.x; x < s.x + s.w; ++x) {
                opaque += (topFree && alpha(x, s.y) > 96) + (bottomFree && alpha(x, s.y + s.h - 1) > 96);
            }
            // The side columns have no exception for the pivot. Corners belong to both loops and
            // can count twice: a solid 4 by 4 sprite with a centred pivot gives 16, though it has
            // 12 edge pixels. That changes the message but not the comparison with zero.
            for (int y = s.y; y < s.y + s.h; ++y) opaque += (alpha(s.x, y) > 96) + (alpha(s.x + s.w - 1, y) > 96);
            EXPECT_EQ(opaque, 0) << atlasName << "/" << name << " touches its edge at " << opaque << " pixels";
        }
    }
}
