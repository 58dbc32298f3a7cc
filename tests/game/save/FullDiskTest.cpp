// A disk that fills up while the school runs: income must not end the game,
// the player is told, a purchase is refused rather than half kept, what was
// saved before stays, and the first change once there is room saves it all.
#include "../../engine/prefs/FullDisk.h"
#include "../flow/GameHarness.h"
#include "game/flow/GameController.h"
#include "game/save/SettingExtension.h"
#include "game/util/Utilities.h"

#include <gtest/gtest.h>

using namespace Korvath;

TEST(FullDisk, IncomeOnAFullDiskKeepsTheGameRunningAndTheSaveIntact) {
    Testing::GameHarness game("full-disk");
    auto& settings = GameEntry::Setting();
    std::string savedSchool;
    {
        GameController controller;
        ASSERT_EQ(controller.Execute(SchoolCommand::Build(0, ArenaType::Dart)), CommandResult::Done);
        controller.AddCoin(1000);
        settings.Flush();  // a fee waits a moment in memory before its write
        savedSchool = game.Store().GetString("SchoolInfo_1");
        const double coins = SettingExtension::GetCoinCount(settings);
        {
            const Testing::FullDisk full;
            controller.AddCoin(100);  // a trainee pays: this used to end the game
            controller.AddCoin(100);
            EXPECT_EQ(SettingExtension::GetCoinCount(settings), coins + 200) << "the game plays on what is in memory";
            settings.Flush();  // the fees' write, due within seconds, meets the full disk
            ASSERT_TRUE(settings.SaveFailure().has_value());
            EXPECT_EQ(controller.Execute(SchoolCommand::Recruit()), CommandResult::NotSaved) << "a purchase that cannot be saved is not made";
            EXPECT_EQ(controller.School().Recruit->Level, 1);
            EXPECT_EQ(SettingExtension::GetCoinCount(settings), coins + 200);
            EXPECT_EQ(game.Store().GetString("CoinCount"), Utilities::FormatAmount(coins)) << "the saved coins stay";
            EXPECT_EQ(game.Store().GetString("SchoolInfo_1"), savedSchool);
        }
        ASSERT_FALSE(game.errors.empty());
        EXPECT_NE(game.errors[0].find("cannot be saved"), std::string::npos) << game.errors[0];
        controller.AddCoin(1);  // room again
        settings.Flush();
        EXPECT_FALSE(settings.SaveFailure().has_value());
    }
    game.Restart();
    GameController again;
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 1000 + 201);
    EXPECT_EQ(game.Store().GetString("SchoolInfo_1"), savedSchool);
    EXPECT_TRUE(again.SaveDamages().empty());
}

TEST(FullDisk, WhatWasRefusedIsSavedByTheRetryTimerWithoutAnotherChange) {
    Testing::GameHarness game("full-disk-retry");
    auto& settings = GameEntry::Setting();
    GameController controller;
    {
        const Testing::FullDisk full;
        controller.AddCoin(100);
        settings.Flush();  // the fee's write, due within seconds, meets the full disk
        ASSERT_TRUE(settings.SaveFailure().has_value());
        controller.OnUpdate(6, 6);  // still full: the retry fails and is tried again later
        EXPECT_TRUE(settings.SaveFailure().has_value());
    }
    // Room again, and the school quiet: no income, no purchase to carry the write.
    for (int i = 0; i < 4 * 30 && settings.SaveFailure(); ++i) controller.OnUpdate(1.0f / 30, 1.0f / 30);
    EXPECT_TRUE(settings.SaveFailure().has_value()) << "not before the timer";
    for (int i = 0; i < 2 * 30 && settings.SaveFailure(); ++i) controller.OnUpdate(1.0f / 30, 1.0f / 30);
    EXPECT_FALSE(settings.SaveFailure().has_value()) << "saved by the timer";
    EXPECT_EQ(game.Store().GetString("CoinCount"), "1100");
}
