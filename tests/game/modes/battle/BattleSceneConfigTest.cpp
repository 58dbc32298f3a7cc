// The battle field's template is read whole or not at all: the fight pairs slot
// i of one side with attack position i of the other, so arrays of different
// lengths, or a missing one, refuse the template and name the field.
#include "../../GameTestHost.h"
#include "framework/template/TemplateInstantiator.h"
#include "game/flow/GameBootstrap.h"
#include "game/entry/GameEntry.h"
#include "game/modes/battle/BattleSceneConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvath {
namespace {

// Feeds battle field templates through the template instantiator and checks what comes back. Both
// tests go through Make, which turns JSON text into a result holding either a root node or an
// error text. One test reads the shipped template from the source tree and inspects the component
// on its root; the other builds small templates in memory, each with one fault in its arrays, and
// looks for the faulty field in the error.
class BattleSceneConfigTest : public ::testing::Test, public Testing::GameTestHost {
protected:
    BattleSceneConfigTest() : GameTestHost({.name = "korvath-battle-config"}) {}
    static Framework::TemplateResult Make(const std::string& text) {
        return Framework::TemplateInstantiator(GameEntry::Components()).Instantiate(text, "Assets/Game/Entities/BattleScene.template.json");
    }
};

TEST_F(BattleSceneConfigTest, TheShippedFieldHasOneFighterPerSlotOnEachSide) {
    auto result = Make(Testing::ReadSourceFile("assets/Game/Entities/BattleScene.template.json"));
    // Stops the test here on failure, because the next line dereferences the root.
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    const auto* config = result.root->GetComponent<BattleSceneConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->LeftSpawnPostions.size(), 3u);
    // The left spawn array is the yardstick: with its size pinned to 3 above, equality makes the
    // other three 3 as well.
    for (const auto* positions : {&config->LeftAttackPositions, &config->RightSpawnPostions, &config->RightAttackPositions})
        EXPECT_EQ(positions->size(), config->LeftSpawnPostions.size());
    ASSERT_NE(config->SpawnPosition, nullptr);
    ASSERT_NE(config->EndPosition, nullptr);
    EXPECT_LT(config->SpawnPosition->LocalPosition().x, config->EndPosition->LocalPosition().x) << "the trainer walks in from the left";
}

TEST_F(BattleSceneConfigTest, ArraysOfOtherLengthsOrAMissingOneRefuseTheTemplate) {
    struct Case {
        const char* what;
        const char* arrays;
        const char* field;
    };
    // Each row has one odd array, and field is the name the error must contain. In the first,
    // sizes 2, 1, 2, 2 blame LeftAttackPositions; in the last, 0, 1, 1, 1 must blame the empty
    // array, not the three that differ from it.
    const Case cases[] = {
        {"one attack position short", R"("LeftSpawnPostions": ["A", "B"], "LeftAttackPositions": ["A"], "RightSpawnPostions": ["A", "B"], "RightAttackPositions": ["A", "B"])",
         "LeftAttackPositions"},
        {"an enemy slot too many", R"("LeftSpawnPostions": ["A"], "LeftAttackPositions": ["A"], "RightSpawnPostions": ["A", "B"], "RightAttackPositions": ["A"])",
         "RightSpawnPostions"},
        {"no trainee slots", R"("LeftAttackPositions": ["A"], "RightSpawnPostions": ["A"], "RightAttackPositions": ["A"])", "LeftSpawnPostions"},
        {"an empty array", R"("LeftSpawnPostions": [], "LeftAttackPositions": ["A"], "RightSpawnPostions": ["A"], "RightAttackPositions": ["A"])",
         "LeftSpawnPostions"},
    };
    for (const Case& c : cases) {
        // The fixed part is complete and ends in a comma, so a row's arrays can follow directly.
        // Children A and B exist for the names to refer to, which leaves the arrays as the only
        // intended reason for refusal.
        const std::string text = std::string(R"({ "name": "Field", "components": [ { "type": "BattleSceneConfig",
            "Boundary": { "center": [0, 0, 0], "size": [10, 20, 0] }, "SpawnPosition": "A", "EndPosition": "B", )") +
                                 c.arrays + R"( } ], "children": [ { "name": "A" }, { "name": "B" } ] })";
        const auto result = Make(text);
        EXPECT_FALSE(result.Ok()) << c.what;
        EXPECT_NE(result.ErrorText().find(c.field), std::string::npos) << c.what << ": " << result.ErrorText();
    }
}

}  // namespace
}  // namespace Korvath
