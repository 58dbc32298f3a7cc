/*
 * Binds tween targets by name to a node and checks that they write to its UI components and read
 * back from them. A binding can outlive the component it drives, so the end of the test removes
 * one and uses the binding again.
 */
#include "engine/ui/UiTweenTargets.h"

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace Korvath::Engine;

TEST(UiTweenTargets, BindTheirElementsAndLetGoWhenTheyGo) {
    TweenTargetRegistry registry;
    RegisterUiTweenTargets(registry);
    auto canvas = UiTest::MakeScreenCanvas();
    Node& panel = UiTest::AddBox(*canvas, "Panel", {0, 0, 100, 100});
    auto& group = panel.AddComponent<CanvasGroup>();

    auto alpha = registry.Bind("CanvasGroupAlpha", panel);
    ASSERT_TRUE(alpha);
    alpha->set(0.25f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
    auto fill = registry.Bind("ImageFill", panel);
    ASSERT_TRUE(fill);
    fill->set(0.5f);
    // The value comes back as a variant; asking for the wrong kind would throw.
    EXPECT_FLOAT_EQ(std::get<float>(fill->get()), 0.5f);
    auto move = registry.Bind("AnchorPos", panel);
    // Tween values for positions have three parts; x and y reach the anchored position.
    move->set(Vector3{30, 40, 0});
    EXPECT_EQ(panel.GetComponent<RectTransform>()->AnchoredPosition(), (Vector2{30, 40}));
    auto color = registry.Bind("GraphicColor", panel);
    color->set(Color{1, 0, 0, 1});
    EXPECT_EQ(panel.GetComponent<Image>()->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(registry.Bind("ImageFill", *canvas)) << "no image on the node";

    panel.RemoveComponent(group);
    alpha->set(1.0f);  // the group is gone: nothing to write, nothing breaks
    // Reads 0, neither the 0.25 written earlier nor the 1 just set.
    EXPECT_FLOAT_EQ(std::get<float>(alpha->get()), 0.0f);
}
