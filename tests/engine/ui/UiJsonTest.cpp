/*
 * Checks how UI components read their fields from JSON. The first test loads valid objects and
 * reads the values back through the getters. The second feeds one bad field at a time to a node
 * carrying all the components involved, and expects an exception that names the component and
 * field. After each failure it also checks that the text and image still have their default
 * values.
 */
#include "engine/ui/UiJson.h"

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Korvath::Engine;

TEST(UiTemplates, AuthoredFieldsApply) {
    auto canvas = UiTest::MakeScreenCanvas();
    Node& node = UiTest::AddBox(*canvas, "Fill", {0, 0, 100, 20});
    auto& image = *node.GetComponent<Image>();
    image.LoadFromJson(nlohmann::json::parse(
        R"({"color": "#80ff0040", "type": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
            "fillClockwise": false, "fillAmount": 0.3, "raycastTarget": false})"));
    EXPECT_EQ(image.Type(), ImageType::Filled);
    EXPECT_EQ(image.GetFillMethod(), FillMethod::Radial360);
    // The origin is authored as a number and read together with the fill method: 2 is the top for
    // a radial fill.
    EXPECT_EQ(image.GetFillOrigin(), FillOrigin::RadialTop);
    EXPECT_FALSE(image.FillClockwise());
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);
    // The last two hex digits are the alpha: 40 is 64 of 255, about 0.25.
    EXPECT_NEAR(image.GetColor().a, 64 / 255.0f, 1e-6f);
    EXPECT_FALSE(image.RaycastTarget());
    auto& group = node.AddComponent<CanvasGroup>();
    group.LoadFromJson(nlohmann::json::parse(R"({"alpha": 0, "blocksRaycasts": false})"));
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(group.BlocksRaycasts());
    canvas->GetComponent<Canvas>()->LoadFromJson(nlohmann::json::parse(R"({"sortingOrder": 2100, "overrideSorting": true})"));
    EXPECT_EQ(canvas->GetComponent<Canvas>()->SortingOrder(), 2100);
}

TEST(UiTemplates, AMalformedFieldIsNamedAndChangesNothing) {
    struct Case {
        const char* json;
        // Component and field, searched for as a part of the exception's message.
        const char* named;
        // Takes the node, because each case picks the component that should load its JSON.
        std::function<void(Node&, const nlohmann::json&)> load;
    };
    const auto image = [](Node& n, const nlohmann::json& j) { n.GetComponent<Image>()->LoadFromJson(j); };
    const auto text = [](Node& n, const nlohmann::json& j) { n.GetComponent<Text>()->LoadFromJson(j); };
    // The cases cover unknown enum names, a string where a number belongs, a number out of range,
    // a number for a boolean, and an array of the wrong length. The one with fontSize pairs a
    // valid field with a bad one, to show that the valid one is not kept.
    const Case cases[] = {
        {R"({"type": "Tiled"})", "Image.type", image},
        {R"({"fillAmount": "half"})", "Image.fillAmount", image},
        {R"({"fillOrigin": 7})", "Image.fillOrigin", image},
        {R"({"color": "red"})", "Image.color", image},
        {R"({"fontSize": 40, "alignH": "Justify"})", "Text.alignH", text},
        {R"({"wrap": 1})", "Text.wrap", text},
        {R"({"alpha": "0.5"})", "CanvasGroup.alpha",
         [](Node& n, const nlohmann::json& j) { n.GetComponent<CanvasGroup>()->LoadFromJson(j); }},
        {R"({"transition": "Fade"})", "Button.transition",
         [](Node& n, const nlohmann::json& j) { n.GetComponent<Button>()->LoadFromJson(j); }},
        {R"({"movementType": "Bouncy"})", "ScrollRect.movementType",
         [](Node& n, const nlohmann::json& j) { n.GetComponent<ScrollRect>()->LoadFromJson(j); }},
        {R"({"spacing": [4]})", "VerticalLayout.spacing",
         [](Node& n, const nlohmann::json& j) { n.GetComponent<VerticalLayout>()->LoadFromJson(j); }},
        {R"({"renderMode": "Camera"})", "Canvas.renderMode",
         [](Node& n, const nlohmann::json& j) { n.GetComponent<Canvas>()->LoadFromJson(j); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto canvas = UiTest::MakeScreenCanvas();
        // A new node for each case, so that a value kept by mistake cannot hide in the next one.
        // The box already brings the image.
        Node& node = UiTest::AddBox(*canvas, "Node", {0, 0, 100, 100});
        node.AddComponent<Text>();
        node.AddComponent<CanvasGroup>();
        node.AddComponent<Button>();
        node.AddComponent<ScrollRect>();
        node.AddComponent<VerticalLayout>();
        node.AddComponent<Canvas>();
        try {
            c.load(node, nlohmann::json::parse(c.json));
            // Reached when the loader did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        // Matters most for the case with size 40: had it been applied before alignH failed, the
        // size would differ from the default.
        EXPECT_EQ(node.GetComponent<Text>()->Style().fontSize, TextStyle{}.fontSize) << "nothing half-applied";
        EXPECT_EQ(node.GetComponent<Image>()->Type(), ImageType::Simple);
    }
}
