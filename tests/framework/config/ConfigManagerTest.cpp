/*
 * Checks how tab separated configuration text becomes typed values, and how bad text is refused.
 * ReadData by itself adds nothing: resources.Update answers the request and events.Update then
 * delivers the success or failure event, so the loading tests call the two in that order. Other
 * checks pass text straight to ParseData, which reports through its return value and an error
 * string.
 */
#include "framework/config/ConfigManager.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"

#include "../FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Korvath::Framework {
namespace {

using Testing::EventRecorder;
using Testing::MemoryAssetLoader;

class ConfigManagerTest : public ::testing::Test {
protected:
    // The members are built in declaration order, so the loader, resources and events that config
    // refers to exist before it and are destroyed after it.
    ConfigManagerTest() : config(resources, events) {
        loader.files["Assets/Game/Configs/DefaultConfig.txt"] =
            "# Default configuration\n\nScene.Main\t2\nGame.Speed\t1.5\nGame.Debug\tTrue\nGame.Title\tKorvath School\nBroken.Int\t2x\n";
        loader.files["Assets/Game/Configs/Bad.txt"] = "Good\t1\nno tab here\n";
    }
    MemoryAssetLoader loader;
    ResourceManager resources{loader};
    EventManager events;
    ConfigManager config;
};

TEST_F(ConfigManagerTest, ReadsNameTabValueLinesAndAnswersTypedValuesWithUserData) {
    EventRecorder<LoadConfigSuccessEventArgs> loaded(events);
    config.ReadData("Assets/Game/Configs/DefaultConfig.txt", 100, 11);
    EXPECT_FALSE(config.HasConfig("Scene.Main"));
    resources.Update();
    events.Update();
    ASSERT_EQ(loaded.received.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(loaded.received[0]), 11);
    EXPECT_EQ(config.GetInt("Scene.Main"), 2);
    EXPECT_FLOAT_EQ(config.GetFloat("Game.Speed"), 1.5f);
    EXPECT_TRUE(config.GetBool("Game.Debug"));
    EXPECT_EQ(config.GetString("Game.Title"), "Korvath School");
    // The second argument comes back when the name is absent, and also when the value can't be
    // read as the asked type, as with 2x below.
    EXPECT_EQ(config.GetInt("Missing", 4), 4);
    EXPECT_EQ(config.GetInt("Broken.Int", -1), -1);  // not an integer: the default
    EXPECT_EQ(config.GetInt("Game.Title", 9), 9);
}

TEST_F(ConfigManagerTest, AMalformedLineFailsTheAssetAndAddsNothingOfIt) {
    EventRecorder<LoadConfigFailureEventArgs> failed(events);
    std::string error;
    // The message is copied here because the event arguments are on loan for the length of the
    // delivery.
    failed.onEvent = [&](const LoadConfigFailureEventArgs& e) { error = e.ErrorMessage; };
    config.ReadData("Assets/Game/Configs/Bad.txt", 100);
    resources.Update();
    events.Update();
    EXPECT_EQ(error, "Assets/Game/Configs/Bad.txt: line 2 'no tab here': expected Name<TAB>Value");
    EXPECT_FALSE(config.HasConfig("Good"));
    std::string duplicate;
    EXPECT_FALSE(config.ParseData("A\t1\nA\t2\n", "Dup.txt", duplicate));
    EXPECT_EQ(duplicate, "Dup.txt: line 2 'A': config given twice");
}

}  // namespace
}  // namespace Korvath::Framework

namespace Korvath::Framework {
namespace {

// Reads the real file from the source tree. If it can't be opened the text is empty, and the
// default of 0 then fails the final check.
TEST(ShippedConfig, DefaultConfigReadsAndGivesTheMainScene) {
    std::ifstream in(std::string(KORVATH_SOURCE_DIR) + "/assets/Game/Configs/DefaultConfig.txt");
    std::stringstream text;
    text << in.rdbuf();
    Testing::MemoryAssetLoader loader;
    ResourceManager resources(loader);
    EventManager events;
    ConfigManager config(resources, events);
    std::string error;
    ASSERT_TRUE(config.ParseData(text.str(), "DefaultConfig.txt", error)) << error;
    EXPECT_GT(config.GetInt("Scene.Main", 0), 0);
}

}  // namespace
}  // namespace Korvath::Framework
