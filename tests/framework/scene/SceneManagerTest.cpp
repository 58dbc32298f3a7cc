/*
 * Checks loading and unloading of scenes held as JSON text in memory. LoadScene leaves the scene
 * in a loading state; Frame then moves it through resources, templates and events, and recorders
 * keep the user data of the events that arrive. Unloading takes effect at once and also cancels a
 * load that is still under way.
 */
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"
#include "framework/scene/SceneManager.h"

#include "../FrameworkTestSupport.h"

#include <gtest/gtest.h>

namespace Korvath::Framework {
namespace {

using Testing::EventRecorder;
using Testing::MemoryAssetLoader;

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() : resources(loader), templates(resources, registry), scenes(templates, events) {
        loader.files["Assets/Game/Scenes/Splash.json"] = R"({"name": "Splash", "children": [{"name": "Logo"}]})";
    }
    // Follows the path of a load, so a single call is enough to go from request to delivered
    // event.
    void Frame() {
        resources.Update();
        templates.Update();
        events.Update();
    }
    // Declaration order is construction order: each manager comes after the objects it is given,
    // and is destroyed before them.
    MemoryAssetLoader loader;
    ResourceManager resources{loader};
    ComponentRegistry registry;
    EventManager events;
    TemplateManager templates;
    SceneManager scenes;
};

TEST_F(SceneManagerTest, LoadAnswersLaterWithUpdateThenSuccessAndUnloadRemovesTheTree) {
    EventRecorder<LoadSceneUpdateEventArgs> updated(events);
    EventRecorder<LoadSceneSuccessEventArgs> loaded(events);
    scenes.LoadScene("Assets/Game/Scenes/Splash.json", 0, 5);
    EXPECT_TRUE(scenes.SceneIsLoading("Assets/Game/Scenes/Splash.json"));
    Frame();
    EXPECT_TRUE(scenes.SceneIsLoaded("Assets/Game/Scenes/Splash.json"));
    ASSERT_EQ(loaded.received.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(loaded.received[0]), 5);
    EXPECT_EQ(updated.received.size(), 1u);
    EXPECT_NE(scenes.GetSceneRoot("Assets/Game/Scenes/Splash.json")->Find("Logo"), nullptr);
    EXPECT_EQ(scenes.GetLoadedSceneAssetNames(), std::vector<std::string>{"Assets/Game/Scenes/Splash.json"});
    EXPECT_TRUE(scenes.UnloadScene("Assets/Game/Scenes/Splash.json"));
    EXPECT_FALSE(scenes.SceneIsLoaded("Assets/Game/Scenes/Splash.json"));
    EXPECT_EQ(scenes.Root().ChildCount(), 0u);
    EXPECT_FALSE(scenes.UnloadScene("Assets/Game/Scenes/Splash.json"));
}

// Three requests give two failures and no success, so one of them ends without either event.
// Unloading a scene that is still loading answers true, and the following frame must not bring it
// back.
TEST_F(SceneManagerTest, MissingLoadedTwiceAndCancelledLoads) {
    EventRecorder<LoadSceneSuccessEventArgs> loaded(events);
    EventRecorder<LoadSceneFailureEventArgs> failed(events);
    scenes.LoadScene("Assets/Game/Scenes/Nope.json");
    scenes.LoadScene("Assets/Game/Scenes/Splash.json");
    scenes.LoadScene("Assets/Game/Scenes/Splash.json");  // already loading
    EXPECT_TRUE(scenes.UnloadScene("Assets/Game/Scenes/Splash.json"));
    Frame();
    EXPECT_TRUE(loaded.received.empty());
    EXPECT_EQ(failed.received.size(), 2u);
    EXPECT_FALSE(scenes.SceneIsLoaded("Assets/Game/Scenes/Splash.json"));
}

}  // namespace
}  // namespace Korvath::Framework
