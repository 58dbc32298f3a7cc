/*
 * Checks that asset requests are answered in a later update, not inside the call that makes them.
 * Requests wait in the loader until Update, which calls back in order of priority and reports bad
 * names through the failure callback.
 */
#include "framework/resource/FileAssetLoader.h"
#include "framework/resource/ResourceManager.h"

#include <gtest/gtest.h>

namespace Korvath::Framework {
namespace {

const std::filesystem::path kRoot = std::filesystem::path(KORVATH_SOURCE_DIR) / "tests/framework/fixtures";

TEST(FileAssetLoader, AnswersOnTheNextUpdateHighestPriorityFirst) {
    FileAssetLoader loader(kRoot);
    std::vector<std::string> order;
    LoadAssetCallbacks callbacks;
    callbacks.success = [&](const std::string& name, const std::any& asset, float, const std::any& data) {
        order.push_back(name + ":" + std::to_string(std::any_cast<int>(data)));
        EXPECT_NE(std::any_cast<TextAsset>(asset)->find("Term"), std::string::npos);
    };
    callbacks.failure = [&](const std::string& name, const std::string& error, const std::any&) { order.push_back("fail " + name + " " + error); };
    // The last argument returns as the callback's data and tells the requests apart. Priorities 0,
    // 100 and 50 must be answered in the order 2, 3, 1.
    loader.LoadAsset("Assets/Game/Localization/Terms.txt", 0, callbacks, 1);
    loader.LoadAsset("Assets/Game/Localization/Terms.txt", 100, callbacks, 2);
    loader.LoadAsset("Assets/Game/../../CMakeLists.txt", 50, callbacks, 3);
    EXPECT_TRUE(order.empty());
    loader.Update();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], "Assets/Game/Localization/Terms.txt:2");
    // Searching backwards from position 0 is a prefix test, so the error text after the name is
    // left open.
    EXPECT_EQ(order[1].rfind("fail Assets/Game/../../CMakeLists.txt", 0), 0u);  // no way out of the asset folder
    EXPECT_EQ(order[2], "Assets/Game/Localization/Terms.txt:1");
    // Two loads of one name share a single cache entry.
    EXPECT_EQ(loader.CachedCount(), 1u);
    loader.UnloadUnusedAssets();
    EXPECT_EQ(loader.CachedCount(), 0u);
}

TEST(ResourceManager, InitResourcesCompletesInALaterUpdate) {
    FileAssetLoader loader(kRoot);
    ResourceManager resources(loader);
    bool done = false;
    resources.InitResources([&] { done = true; });
    EXPECT_FALSE(done);
    resources.Update();
    EXPECT_TRUE(done);
    EXPECT_TRUE(resources.ResourcesInitialized());
}

}  // namespace
}  // namespace Korvath::Framework
