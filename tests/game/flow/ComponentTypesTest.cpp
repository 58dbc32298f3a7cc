/*
 * Builds small node trees from JSON templates through the game's component registry, then checks
 * the fields the components took over or the error text when a field is refused. The fixture
 * starts and stops the game host around each test, since the registry is reached through
 * GameEntry. Sprites come from atlases that load over later frames, so a test has to run frames
 * before it looks at them.
 */
#include "../GameTestHost.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/GlobalLight.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Image.h"
#include "framework/template/TemplateInstantiator.h"
#include "game/camera/BICamera.h"
#include "game/flow/GameBootstrap.h"
#include "game/entry/GameEntry.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Korvath;

namespace {

struct ComponentTypesTest : ::testing::Test, Testing::GameTestHost {
    ComponentTypesTest() : GameTestHost({.name = "korvath-component-types-test"}, false) {}

    void SetUp() override {
        Engine::Log::SetConsoleEnabled(false);
        // A fatal failure in here makes the test framework skip the test body but still call
        // TearDown, so the console log comes back on either way.
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void TearDown() override {
        Stop();
        Engine::Log::SetConsoleEnabled(true);
    }
    // The template comes from the text alone; the path is the source name that error messages have
    // to quote.
    Framework::TemplateResult Make(const std::string& text) {
        return Framework::TemplateInstantiator(GameEntry::Components()).Instantiate(text, "Assets/Game/Scenes/Test.scene.json");
    }
};

}  // namespace

TEST_F(ComponentTypesTest, SceneComponentsReadTheirFieldsAndSpritesArriveFromTheirAtlas) {
    auto result = Make(R"({ "name": "Root", "components": [
        { "type": "TextMesh", "text": "Hi", "fontSize": 0.5, "color": "#ff0000", "size": [4, 1], "sortingLayer": "UI", "order": 3 } ],
      "children": [
        { "name": "Cam", "components": [ { "type": "Camera", "orthographicSize": 5 }, { "type": "BICamera" } ] },
        { "name": "Light", "components": [ { "type": "GlobalLight", "intensity": 0.4 } ] },
        { "name": "Coin", "components": [ { "type": "SpriteRenderer", "sprite": "UI/I_Coin", "order": 2 } ] },
        { "name": "Group", "components": [ { "type": "SortingGroup", "sortingLayer": "Roles", "order": 1 } ] },
        { "name": "Panel", "components": [ { "type": "RectTransform" },
          { "type": "Image", "imageType": "Sliced", "sprite": "UI/U_Panel" } ] } ] })");
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    Engine::Node& root = *result.root;
    const auto* text = root.GetComponent<Engine::TextMesh>();
    EXPECT_EQ(text->Text(), "Hi");
    EXPECT_FLOAT_EQ(text->Style().fontSize, 0.5f);
    // Green is the telling channel: white has full red just as #ff0000 does.
    EXPECT_FLOAT_EQ(text->Style().color.g, 0);
    EXPECT_EQ(text->OrderInLayer(), 3);
    EXPECT_FLOAT_EQ(root.Find("Cam")->GetComponent<Engine::Camera>()->OrthographicSize(), 5);
    EXPECT_NE(root.Find("Cam")->GetComponent<BICamera>()->CurrentCamera(), nullptr);
    EXPECT_FLOAT_EQ(root.Find("Light")->GetComponent<Engine::GlobalLight>()->Intensity(), 0.4f);

    const auto* coin = root.Find("Coin")->GetComponent<Engine::SpriteRenderer>();
    EXPECT_EQ(coin->GetSprite(), nullptr) << "the atlas arrives on a later frame";
    // Stops on the frame the sprite arrives and gives up after three, so a sprite that does not
    // load fails the next check instead of hanging the test.
    for (int i = 0; i < 3 && coin->GetSprite() == nullptr; ++i) Frames();
    ASSERT_NE(coin->GetSprite(), nullptr);
    EXPECT_EQ(coin->GetSprite()->name, "I_Coin");
    EXPECT_EQ(coin->OrderInLayer(), 2);
    const auto* panel = root.Find("Panel")->GetComponent<Engine::Image>();
    EXPECT_EQ(panel->Type(), Engine::ImageType::Sliced);
    // Needs no wait of its own: both sprite names begin with "UI/", so the panel draws on the
    // atlas the coin has waited for.
    ASSERT_NE(panel->GetSprite(), nullptr);
    EXPECT_EQ(panel->GetSprite()->name, "U_Panel");
}

TEST_F(ComponentTypesTest, MalformedFieldsFailTheTemplateNamingFileAndField) {
    // Each case breaks one field and gives a part of the error to look for. "I_Coin" lacks the
    // atlas before the slash, and "UI/" lacks the sprite after it. Some errors name the field in
    // their own form, such as "Image.type" for the key imageType, and the unknown fill is reported
    // by its value.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({ "type": "SpriteRenderer", "sprite": "I_Coin" })", "sprite"},
        {R"({ "type": "Image", "sprite": "UI/" })", "sprite"},
        {R"({ "type": "Image", "imageType": "Round" })", "Image.type"},
        {R"({ "type": "Camera", "orthographicSize": -1 })", "orthographicSize"},
        {R"({ "type": "TextMesh", "color": "red" })", "TextMesh.color"},
        {R"({ "type": "TextMesh", "size": [1] })", "size"},
        {R"({ "type": "LoadingScreen", "fill": "Nope" })", "Nope"},
        {R"({ "type": "LoadingScreen", "width": 0 })", "width"},
    };
    for (const auto& [component, expected] : cases) {
        const auto result = Make(R"({ "name": "Root", "components": [ )" + component + " ] }");
        EXPECT_FALSE(result.Ok()) << component;
        EXPECT_NE(result.ErrorText().find("Assets/Game/Scenes/Test.scene.json"), std::string::npos) << result.ErrorText();
        EXPECT_NE(result.ErrorText().find(expected), std::string::npos) << result.ErrorText();
    }
}
