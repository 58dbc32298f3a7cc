// A hand-written session replayed through the korvath executable, the way a
// player's recording is: what it bought must be in the save it leaves.
#include "GameHarness.h"

#include "game/flow/GameController.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/SettingExtension.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Korvath {
namespace {

TEST(RecordedSession, TheFirstArenaSessionLeavesABoughtAndUpgradedArenaInTheSave) {
    Testing::GameHarness game("recorded-session");
    game.Stop();
    const std::string command = std::string(KORVATH_BINARY_DIR) + "/korvath --headless --seconds 26 --play " KORVATH_SOURCE_DIR
                                "/tests/game/fixtures/input/FirstArena.txt --data-dir '" + game.DataDir().string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    game.Start();
    GameController controller;
    ASSERT_TRUE(controller.SchoolState() && controller.School().Arenas);
    ASSERT_EQ(controller.School().Arenas->size(), 1u) << "the pan across the arena bought nothing";
    const ArenaInfo& arena = controller.School().Arenas->front();
    EXPECT_EQ(arena.Index, 0);
    EXPECT_EQ(arena.Type, ArenaType::Dart);
    EXPECT_EQ(arena.GetAttributeInfo(ArenaAttribute::TeachingIncome)->Level, 2);
    // 1000 to start; the arena's 1000 and the upgrade's 25 paid; a few registrations earned since.
    const double coins = SettingExtension::GetCoinCount(GameEntry::Setting());
    EXPECT_GT(coins, 0);
    EXPECT_LT(coins, 1000);
    EXPECT_TRUE(controller.SaveDamages().empty());
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

}  // namespace
}  // namespace Korvath
