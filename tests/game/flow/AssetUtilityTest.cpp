/*
 * Pins down the exact paths that AssetUtility builds from bare asset names and the numerals used
 * for the desks, so a change of folder or file ending shows up here. Nothing is loaded, and the
 * files need not exist.
 */
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"

#include <gtest/gtest.h>

using namespace Korvath;

TEST(AssetUtility, BuildsEveryAssetPath) {
    EXPECT_EQ(AssetUtility::GetConfigAsset("DefaultConfig", false), "Assets/Game/Configs/DefaultConfig.txt");
    // The flag switches the ending from .txt to .bytes; folder and name stay the same.
    EXPECT_EQ(AssetUtility::GetConfigAsset("DefaultConfig", true), "Assets/Game/Configs/DefaultConfig.bytes");
    EXPECT_EQ(AssetUtility::GetDataTableAsset("Para", false), "Assets/Game/DataTables/Para.txt");
    EXPECT_EQ(AssetUtility::GetSceneAsset("Splash"), "Assets/Game/Scenes/Splash.scene.json");
    EXPECT_EQ(AssetUtility::GetMusicAsset("MainMusic"), "Assets/Game/Music/MainMusic.mp3");
    EXPECT_EQ(AssetUtility::GetSoundAsset("GetCoin"), "Assets/Game/Sound/GetCoin.mp3");
    EXPECT_EQ(AssetUtility::GetEntityAsset("GameScene"), "Assets/Game/Entities/GameScene.template.json");
    EXPECT_EQ(AssetUtility::GetEffectAssets("CoinText"), "Assets/Game/Effect/CoinText.template.json");
    EXPECT_EQ(AssetUtility::GetUIFormAsset("BuildForm"), "Assets/Game/UI/UIMain/BuildForm.template.json");
    EXPECT_EQ(AssetUtility::GetUIItemAssets("Item_Arena"), "Assets/Game/UI/UIItems/Item_Arena.template.json");
    EXPECT_EQ(AssetUtility::GetUISoundAsset("Tap"), "Assets/Game/UI/UISounds/Tap.wav");
    EXPECT_EQ(AssetUtility::GetAnimationAssets("Trainee"), "Assets/Game/Animations/Trainee.controller.json");
    EXPECT_EQ(AssetUtility::GetSpriteAltasAsset("Role"), "Assets/Game/SpriteAtlas/Role.spriteatlas");
}

TEST(Constant, ChineseNumeralsForDeskTitles) {
    EXPECT_EQ(Constant::Configs::GetChineseNum(1), "一");
    EXPECT_EQ(Constant::Configs::GetChineseNum(8), "八");
    // The numbers just outside desks 1 to 8, 0 below and 9 above, both come back as the numeral
    // for zero instead of failing.
    EXPECT_EQ(Constant::Configs::GetChineseNum(0), "零");
    EXPECT_EQ(Constant::Configs::GetChineseNum(9), "零");
}
