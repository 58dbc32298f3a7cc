/*
 * Lays out rows of different heights inside a scroll view and checks their places and the
 * resulting content height. The layout runs in the event system's update, so nothing is measured
 * before one has passed; the scroll view then has to clamp to the new height.
 */
#include "engine/ui/VerticalLayout.h"

#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

using namespace Korvath::Engine;

TEST(VerticalLayout, StacksActiveRowsAndFitsTheContent) {
    auto canvas = UiTest::MakeScreenCanvas();
    Node& viewport = UiTest::AddBox(*canvas, "Viewport", {0, 0, 400, 200});
    auto& scroll = viewport.AddComponent<ScrollRect>();
    scroll.SetMovementType(ScrollMovement::Clamped);
    auto& content = viewport.CreateChild("Content").AddComponent<RectTransform>();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    // Starts with no height, so the height measured later must come from the layout.
    content.SetSizeDelta({0, 0});
    scroll.SetContent(&content);
    auto& layout = content.GetNode().AddComponent<VerticalLayout>();
    layout.SetSpacing(10);
    layout.SetPadding(20, 20);
    for (const float height : {100.0f, 70.0f, 50.0f, 80.0f}) {
        auto& row = content.GetNode().CreateChild("Row").AddComponent<RectTransform>();
        row.SetSizeDelta({123, height});  // whatever width the template had
    }
    content.GetNode().Child(1)->SetActive(false);  // a hidden row takes no place

    EventSystem events;
    events.Update(1.0f / 30);
    // The hidden 70 px row drops out together with its spacing, which leaves 290.
    EXPECT_FLOAT_EQ(content.Size().y, 20 + 100 + 10 + 50 + 10 + 80 + 20);
    // Row 2 starts 20 + 100 + 10 = 130 below the top, row 3 another 50 + 10 lower. The 0 holds the
    // hidden row's index and is not read.
    const float tops[] = {200 - 20, 0, 200 - 130, 200 - 190};
    for (const int i : {0, 2, 3}) {
        const auto corners = content.GetNode().Child(i)->GetComponent<RectTransform>()->WorldCorners();
        EXPECT_FLOAT_EQ(corners[1].y, tops[i]) << "row " << i;
        EXPECT_FLOAT_EQ(corners[1].x, 0) << "rows take the content's width";
        EXPECT_FLOAT_EQ(corners[2].x, 400);
    }
    // Far past the end of the range, which is only 90 px long.
    scroll.SetContentPosition({0, 1000});
    scroll.SetVelocity({0, 1});
    events.Update(1.0f / 30);
    EXPECT_FLOAT_EQ(scroll.ContentPosition().y, 290 - 200) << "the scroll view clamps to the fitted height";
}
