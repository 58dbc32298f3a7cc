/*
 * Checks a list that shows many items with few row nodes. The fixture builds a view and gives the
 * list callbacks to create, set up, fill and recycle rows; they record which item each row node
 * currently shows. Tests then scroll by velocity, by a jump to an item or by finger, stepping
 * frame by frame, and compare the recorded items with the rows' places on screen.
 */
#include "engine/ui/LoopListView.h"

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <map>

using namespace Korvath::Engine;

namespace {

// At this step a speed of 3000 px/s moves the list 100 px, one row, each frame.
constexpr float Frame = 1.0f / 30;

// A 400 px high list of 100 px rows; each row is a button that records its item.
struct List {
    std::unique_ptr<Node> canvas = UiTest::MakeScreenCanvas();
    // Points into the tree that canvas owns, so it is valid only while canvas lives.
    LoopListView* list = nullptr;
    EventSystem events;
    std::map<const Node*, int> boundItem;
    int inits = 0, recycles = 0;
    std::vector<int> clicked;

    List() {
        Node& view = UiTest::AddBox(*canvas, "ScrollView", {0, 0, 400, 400});
        list = &view.AddComponent<LoopListView>();
        auto& content = view.CreateChild("Content").AddComponent<RectTransform>();
        LoopListRows rows;
        rows.create = [] {
            auto row = std::make_unique<Node>("Row");
            row->AddComponent<RectTransform>();
            row->AddComponent<Image>();
            row->AddComponent<Button>();
            return row;
        };
        // Runs once for a row, which is later reused for other items. The click therefore looks up
        // the item bound at that moment and does not capture an index. The callbacks hold this, so
        // a List must not be moved once built.
        rows.init = [this](Node& row) {
            ++inits;
            UiTest::Hold(row, row.GetComponent<Button>()->OnClick().Add([this, &row] { clicked.push_back(boundItem[&row]); }));
        };
        rows.bind = [this](Node& row, int index) { boundItem[&row] = index; };
        rows.recycle = [this](Node&) { ++recycles; };
        list->Initialize(content, std::move(rows), {.itemHeight = 100});
    }
    // Without a touch an empty span is sent, which means no finger is down. Touches go first, then
    // the frame's time passes.
    void Step(const Touch* touch = nullptr) {
        events.Process({touch != nullptr ? std::span(touch, 1) : std::span<const Touch>{}});
        events.Update(Frame);
    }
    // Every shown row shows its item at its item's place, and lies near the viewport.
    void ExpectRowsMatchItems() const {
        // Items without a row are skipped. A row's top lies at 400 + offset - 100 × index: at
        // offset 250, item 3 is at 350, 50 px below the view's top edge.
        for (int i = 0; i < list->ItemCount(); ++i) {
            const Node* row = list->ShownRow(i);
            if (row == nullptr) continue;
            EXPECT_EQ(boundItem.at(row), i);
            const float top = row->GetComponent<RectTransform>()->WorldCorners()[1].y;
            EXPECT_FLOAT_EQ(top, 400 + list->ScrollOffset() - 100 * i);
            EXPECT_TRUE(top > -100 && top < 600) << "row " << i << " is far outside the viewport";
        }
    }
};

}  // namespace

TEST(LoopList, MakesOnlyVisibleRowsAndReusesThem) {
    List l;
    l.list->SetListItemCount(1000);
    EXPECT_EQ(l.list->ShownRowCount(), 5) << "four rows fill the view, one spare below";
    EXPECT_EQ(l.list->ShownRow(10), nullptr);
    l.ExpectRowsMatchItems();

    // A long fling through hundreds of items makes no new rows.
    l.list->GetNode().GetComponent<ScrollRect>()->SetVelocity({0, 30000});
    // The fling starts at 1000 px a frame, ten rows, so one step can replace the whole set of
    // shown rows. That is why the rows are checked after each step.
    for (int i = 0; i < 60; ++i) {
        l.Step();
        l.ExpectRowsMatchItems();
    }
    EXPECT_GT(l.list->ScrollOffset(), 10000);
    // At most five rows are in view at once, plus a spare on each side.
    EXPECT_LE(l.list->CreatedRowCount(), 7);
    EXPECT_EQ(l.inits, l.list->CreatedRowCount()) << "a pooled row is initialised once";
    EXPECT_GT(l.recycles, 100);

    // Two rows take 200 px, less than the view, while the list was scrolled past 10000 px; the
    // rows must come back into view too.
    l.list->SetListItemCount(2, false);
    EXPECT_EQ(l.list->ShownRowCount(), 2) << "a shorter list shows its items at once";
    l.ExpectRowsMatchItems();
    l.list->Clear();
    EXPECT_EQ(l.list->ShownRowCount(), 0);
}

TEST(LoopList, ScrollToItemReachesItAtItsSpeed) {
    List l;
    l.list->SetListItemCount(50);
    l.list->ScrollToItem(20, 3000);
    int frames = 0;
    // The cap of 100 frames ends the loop if the list never arrives.
    for (; l.list->IsScrollingToItem() && frames < 100; ++frames) l.Step();
    // 2000 px at 3000 px/s take 20 frames.
    EXPECT_EQ(frames, 20);
    EXPECT_FLOAT_EQ(l.list->ScrollOffset(), 2000);
    ASSERT_NE(l.list->ShownRow(20), nullptr);
    l.ExpectRowsMatchItems();

    // Item 49 starts at 4900 px, but the last offset that keeps the view full is 50 × 100 - 400 =
    // 4600.
    l.list->ScrollToItem(49, 100000);  // the last item: the list stops at its end
    for (int i = 0; i < 5; ++i) l.Step();
    EXPECT_FLOAT_EQ(l.list->ScrollOffset(), l.list->MaxScrollOffset());
    EXPECT_FLOAT_EQ(l.list->MaxScrollOffset(), 4600);

    // The second value leaves that much room above the item: 3 × 100 - 50 = 250.
    l.list->MovePanelToItemIndex(3, 50);
    EXPECT_FLOAT_EQ(l.list->ScrollOffset(), 250);
    l.ExpectRowsMatchItems();
}

TEST(LoopList, DraggingARowScrollsWithoutClickingIt) {
    List l;
    l.list->SetListItemCount(20);
    Touch t = UiTest::Finger(TouchPhase::Began, {200, 350});  // on item 0
    l.Step(&t);
    t = UiTest::Finger(TouchPhase::Ended, {200, 350});
    l.Step(&t);
    EXPECT_EQ(l.clicked, std::vector<int>{0});

    t = UiTest::Finger(TouchPhase::Began, {200, 150});  // on item 2
    l.Step(&t);
    EXPECT_EQ(l.list->ShownRow(2)->GetComponent<Button>()->State(), ButtonState::Pressed);
    // The content follows the finger by about 100 px, so row 2 is still under it at the release.
    // Only the drag keeps the row from being clicked.
    t = UiTest::Finger(TouchPhase::Moved, {200, 250});
    l.Step(&t);
    EXPECT_EQ(l.list->ShownRow(2)->GetComponent<Button>()->State(), ButtonState::Normal)
        << "the drag took the finger from the row";
    t = UiTest::Finger(TouchPhase::Ended, {200, 250});
    l.Step(&t);
    EXPECT_EQ(l.clicked, std::vector<int>{0});
    EXPECT_GT(l.list->ScrollOffset(), 90);
}
