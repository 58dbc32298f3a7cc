/*
 * Builds small UI trees and checks the draw items they yield: colour, order key, lighting, clip
 * and position. Collect walks a tree and gathers items in hierarchy order, so tests can index the
 * list directly. Settings on canvases, groups and masks further up reach the items of the nodes
 * below them. The last test goes through RenderSystem with a null backend and counts items
 * instead.
 */
#include "engine/ui/Graphic.h"

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectMask.h"

#include <gtest/gtest.h>

using namespace Korvath::Engine;
using UiTest::AddBox;

namespace {

// What the render system does: every active drawable, parents before children.
DrawList Collect(Node& root) {
    DrawList list;
    root.Visit([&](Node& n) {
        // Components that do not draw fail the cast and are skipped, as are disabled ones. Visit
        // is relied on to reach a parent before its children; the item indices in the tests depend
        // on it.
        for (const auto& c : n.Components())
            if (auto* d = dynamic_cast<Drawable*>(c.get()); d != nullptr && d->IsActiveAndEnabled()) d->CollectDraw(list);
    });
    return list;
}

}  // namespace

TEST(UiDraw, CanvasGroupsMultiplyAlpha) {
    auto canvas = UiTest::MakeScreenCanvas();
    Node& panel = AddBox(*canvas, "Panel", {0, 0, 100, 100});
    Node& icon = AddBox(panel, "Icon", {0, 0, 10, 10});
    icon.GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
    auto& outer = canvas->AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    auto& inner = panel.AddComponent<CanvasGroup>();
    inner.SetAlpha(0.5f);

    DrawList list = Collect(*canvas);
    ASSERT_EQ(list.Items().size(), 2u);
    // Panel: 0.5 * 0.5 = 0.25. Icon: its own 0.8 * 0.25 = 0.2. Group alpha is already multiplied
    // into the vertex colours, and red stays untouched.
    EXPECT_FLOAT_EQ(list.Items()[0].vertices[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(list.Items()[1].vertices[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(list.Items()[1].vertices[0].color.r, 1);

    inner.SetIgnoreParentGroups(true);
    // Ignoring parents drops the outer 0.5 and leaves the panel's own 0.5.
    EXPECT_FLOAT_EQ(Collect(*canvas).Items()[0].vertices[0].color.a, 0.5f);
    inner.SetAlpha(0);
    EXPECT_TRUE(Collect(*canvas).Items().empty()) << "a faded-out panel draws nothing";
}

TEST(UiDraw, ScreenItemsAreUnlitAndOrderedByCanvas) {
    auto canvas = UiTest::MakeScreenCanvas(5);
    Node& under = AddBox(*canvas, "Under", {0, 0, 10, 10});
    Node& nested = canvas->CreateChild("Nested");
    nested.AddComponent<Canvas>().SetSortingOrder(40);  // not overriding: draws with its parent
    AddBox(nested, "InNested", {0, 0, 10, 10});
    Node& form = canvas->CreateChild("Form");
    auto& formCanvas = form.AddComponent<Canvas>();
    formCanvas.SetOverrideSorting(true);
    formCanvas.SetSortingOrder(2100);
    AddBox(form, "InForm", {0, 0, 10, 10});
    (void)under;

    DrawList list = Collect(*canvas);
    ASSERT_EQ(list.Items().size(), 3u);
    for (const DrawItem& item : list.Items()) {
        EXPECT_EQ(item.key.space, 1);
        EXPECT_FALSE(item.lit);
    }
    EXPECT_EQ(list.Items()[0].key.order, 5);
    // InNested takes order 5 from the outer canvas, since the 40 counts only with override sorting
    // on.
    EXPECT_EQ(list.Items()[1].key.order, 5);
    EXPECT_EQ(list.Items()[2].key.order, 2100);
    EXPECT_LT(list.Items()[0].key.sequence, list.Items()[1].key.sequence) << "hierarchy order inside a canvas";
}

TEST(UiDraw, WorldCanvasDrawsLitInWorldUnits) {
    auto bar = std::make_unique<Node>("ProgressBar");
    auto& canvas = bar->AddComponent<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
    canvas.SetSortingLayer("Effects");
    bar->GetComponent<RectTransform>()->SetSizeDelta({1, 0.2f});
    bar->SetLocalPosition({5, 2, 0});
    Node& fill = bar->CreateChild("Fill");
    fill.AddComponent<RectTransform>().Stretch();
    auto& image = fill.AddComponent<Image>();
    image.SetType(ImageType::Filled);
    image.SetFillAmount(0.5f);

    DrawList list = Collect(*bar);
    ASSERT_EQ(list.Items().size(), 1u);
    const DrawItem& item = list.Items()[0];
    EXPECT_EQ(item.key.space, 0);
    EXPECT_EQ(item.key.sortingLayer, 3);
    EXPECT_TRUE(item.lit);
    // The bar is 1 wide and 0.2 high around (5, 2), so it spans x 4.5 to 5.5 and y up to 2.1. Half
    // filled, it ends at x 5.0.
    EXPECT_FLOAT_EQ(item.vertices[0].position.x, 4.5f);
    EXPECT_FLOAT_EQ(item.vertices[2].position.x, 5.0f);
    EXPECT_FLOAT_EQ(item.vertices[2].position.y, 2.1f);
    EXPECT_FALSE(EventSystem::IsPointerOverUI({5, 2})) << "world canvases do not take touches";
}

TEST(UiDraw, MaskedGraphicsCarryTheClip) {
    auto canvas = UiTest::MakeScreenCanvas();
    Node& viewport = AddBox(*canvas, "Viewport", {100, 100, 300, 200});
    viewport.AddComponent<RectMask>();
    Node& row = AddBox(viewport, "Row", {0, 150, 300, 100});
    AddBox(row, "Icon", {0, 0, 50, 50});

    DrawList list = Collect(*canvas);
    ASSERT_EQ(list.Items().size(), 3u);
    // The clip is the viewport's rectangle in canvas coordinates, and the viewport's own image
    // carries it too. Row reaches up to 250 inside a mask 200 high but keeps its item; the clip
    // marks what may show.
    for (const DrawItem& item : list.Items()) EXPECT_EQ(item.clip, (Rect{100, 100, 300, 200}));

    viewport.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    EXPECT_TRUE(Collect(*canvas).Items().empty()) << "a zero-sized mask hides everything inside it";
}

TEST(UiDraw, RenderSystemDrawsEachGraphicOnce) {
    NullRenderBackend backend;
    RenderSystem render(backend);
    auto canvas = UiTest::MakeScreenCanvas();
    Node& form = canvas->CreateChild("Form");
    form.AddComponent<Canvas>().SetOverrideSorting(true);
    AddBox(form, "Frame", {0, 0, 100, 100});
    AddBox(*canvas, "Bar", {0, 0, 100, 100});
    // Only the root is added. Frame and Bar make two items; a Form that also drew itself would
    // make three.
    render.AddScreenRoot(*canvas);
    render.Render();
    EXPECT_EQ(render.Stats().items, 2u) << "nested canvases are drawn by their root, not again by themselves";
}
