/*
 * Checks how touches find their node and when they become clicks. Each test builds a screen canvas
 * with boxes or buttons, then either asks the static Raycast what lies under a point or feeds
 * touches to an EventSystem through Process, one call for each step of a gesture. The EventSystem
 * remembers the press between calls, so a press, its moves and its release must go to the same
 * instance in order. Results are read from counters raised by listeners and from the button's
 * state.
 */
#include "engine/ui/EventSystem.h"

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClickRecognizer.h"
#include "engine/ui/RectMask.h"

#include <gtest/gtest.h>

using namespace Korvath::Engine;
using UiTest::AddBox;
using UiTest::Gesture;

namespace {

// The listener is stored on the button's node and lasts as long as it does. It holds clicks by
// reference, so the counter must outlive any gesture sent to the button.
Button& AddButton(Node& parent, const char* name, Rect rect, int& clicks) {
    Node& node = AddBox(parent, name, rect);
    Button& button = node.AddComponent<Button>();
    UiTest::Hold(node, button.OnClick().Add([&clicks] { ++clicks; }));
    return button;
}

}  // namespace

TEST(UiRaycast, TopCanvasAndLaterSiblingWin) {
    auto low = UiTest::MakeScreenCanvas(0, "Low");
    auto high = UiTest::MakeScreenCanvas(100, "High");
    AddBox(*high, "Popup", {0, 0, 100, 100});
    // Created after the popup but on a lower canvas: still underneath.
    Node& background = AddBox(*low, "Background", {0, 0, 500, 500});
    // Three boxes overlap at (10, 10). At (200, 200) only the background is left, since the popup
    // ends at 100 and the icon at 50.
    AddBox(background, "Icon", {0, 0, 50, 50});

    EXPECT_EQ(EventSystem::Raycast({10, 10})->Name(), "Popup");
    EXPECT_EQ(EventSystem::Raycast({200, 200})->Name(), "Background");
    // Moves the popup's canvas from 100 to -1, below the other one at 0, without rebuilding
    // anything: the order is read at the time of the raycast.
    high->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(EventSystem::Raycast({10, 10})->Name(), "Icon") << "children draw over parents";
    EXPECT_EQ(EventSystem::Raycast({600, 600}), nullptr);
    EXPECT_FALSE(EventSystem::IsPointerOverUI({600, 600}));
}

TEST(UiRaycast, SkipsWhatCannotCatchTouches) {
    auto canvas = UiTest::MakeScreenCanvas();
    AddBox(*canvas, "Back", {0, 0, 500, 500});
    Node& front = AddBox(*canvas, "Front", {0, 0, 100, 100});
    auto& group = front.AddComponent<CanvasGroup>();

    EXPECT_EQ(EventSystem::Raycast({50, 50})->Name(), "Front");
    // Each switch is put back before the next is tried, so each expectation has a single reason
    // for falling through to Back.
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::Raycast({50, 50})->Name(), "Back") << "a group that lets touches through";
    group.SetBlocksRaycasts(true);
    front.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(EventSystem::Raycast({50, 50})->Name(), "Back") << "not a raycast target";
    front.GetComponent<Image>()->SetRaycastTarget(true);
    front.SetLocalScale({0, 0, 1});
    EXPECT_EQ(EventSystem::Raycast({50, 50})->Name(), "Back") << "scaled to nothing";
    front.SetLocalScale({1, 1, 1});
    front.SetActive(false);
    EXPECT_EQ(EventSystem::Raycast({50, 50})->Name(), "Back") << "inactive";
    // Front is inactive already; this takes away Back too, so nothing is left to hit.
    canvas->SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI({50, 50})) << "inactive canvas";
}

TEST(UiRaycast, MaskedChildrenAreHitOnlyInsideTheMask) {
    auto canvas = UiTest::MakeScreenCanvas();
    Node& viewport = AddBox(*canvas, "Viewport", {0, 0, 100, 100});
    // With the viewport's own image out of play, a hit can only come from the row.
    viewport.GetComponent<Image>()->SetRaycastTarget(false);
    viewport.AddComponent<RectMask>();
    // The row spans y from 50 to 150 and the mask ends at 100: a touch at 90 hits it, one at 120
    // lies inside the row but is cut off.
    AddBox(viewport, "Row", {0, 50, 100, 100});  // half of it sticks out at the top
    EXPECT_EQ(EventSystem::Raycast({50, 90})->Name(), "Row");
    EXPECT_EQ(EventSystem::Raycast({50, 120}), nullptr);
}

TEST(UiClick, TenPixelRuleSeparatesTapFromDrag) {
    struct Case {
        const char* what;
        std::vector<Vector2> path;  // from a press at (100, 100); the last point is the release
        int clicks;
    };
    // The limit is inclusive: (106, 108) is √(6² + 8²) = 10 px from the press and still clicks,
    // while 11 px does not. The straying finger gets 30 px away, so coming back does not help. The
    // last path ends on the other button, at x from 300 to 500, which never had the press and so
    // must not click either.
    const Case cases[] = {
        {"still", {{100, 100}}, 1},
        {"10 px is still a tap", {{106, 108}, {106, 108}}, 1},
        {"11 px is a drag", {{111, 100}}, 0},
        {"strays and comes back", {{100, 130}, {100, 100}}, 0},
        {"released on another element", {{400, 100}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new canvas and EventSystem for each case, so no press or count is carried over.
        auto canvas = UiTest::MakeScreenCanvas();
        int clicks = 0, otherClicks = 0;
        AddButton(*canvas, "Button", {0, 0, 200, 200}, clicks);
        AddButton(*canvas, "Other", {300, 0, 200, 200}, otherClicks);
        EventSystem events;
        Gesture(events, {100, 100}, c.path);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(otherClicks, 0);
    }
    EXPECT_TRUE(ClickRecognizer::IsClick({0, 0}, {6, 8}));
    EXPECT_FALSE(ClickRecognizer::IsClick({0, 0}, {0, 0}, 10.5f)) << "the farthest point counts, not the release";
}

TEST(UiClick, DisabledButtonsAndLockedGroupsDoNotClick) {
    auto canvas = UiTest::MakeScreenCanvas();
    int clicks = 0, refused = 0;
    Button& button = AddButton(*canvas, "Button", {0, 0, 200, 200}, clicks);
    // Kept in a named local, because the listener goes with its Subscription; a discarded one
    // would count nothing.
    const Subscription refusal = button.OnRefusedClick().Add([&] { ++refused; });
    auto& group = canvas->AddComponent<CanvasGroup>();
    EventSystem events;

    // The steps build on each other: first the button off, then the group locked as well, then
    // only the group, then neither. The counters are never reset, so an expected 1 means that
    // nothing was added since.
    button.SetInteractable(false);
    Gesture(events, {50, 50}, {{50, 50}});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(refused, 1) << "a tap on a switched-off button is told as refused";
    EXPECT_EQ(button.State(), ButtonState::Disabled);
    EXPECT_EQ(button.TargetGraphic()->Tint().a, 0.5f) << "disabled look";
    // About 141 px, with both ends inside the button, so only the distance keeps this from being a
    // tap.
    Gesture(events, {50, 50}, {{50, 50}, {150, 150}});
    EXPECT_EQ(refused, 1) << "a drag is no refused tap";

    group.SetInteractable(false);
    Gesture(events, {50, 50}, {{50, 50}});
    EXPECT_EQ(refused, 1) << "a locked group hides the button's own state";
    // Now only the group stands in the way. The tap gives neither a click nor a refusal, yet the
    // button still catches the raycast.
    button.SetInteractable(true);
    Gesture(events, {50, 50}, {{50, 50}});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(EventSystem::Raycast({50, 50})->Name(), "Button") << "still blocks what is beneath";

    group.SetInteractable(true);
    Gesture(events, {50, 50}, {{50, 50}});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refused, 1);

    // The handler runs during the press, so the button is off by the time of the release. No click
    // follows, and no refusal either: that takes a button which was already off when the finger
    // came down.
    const Subscription lastCoins = button.OnDown().Add([&](const PointerEventData&) { button.SetInteractable(false); });
    Gesture(events, {50, 50}, {{50, 50}});
    EXPECT_EQ(refused, 1) << "a press that switched the button off (the last coins spent) is no refusal";
    EXPECT_EQ(clicks, 1);
}

TEST(UiClick, PressedLookWhileDownAndExitReleasesIt) {
    auto canvas = UiTest::MakeScreenCanvas();
    int clicks = 0, ups = 0, exits = 0;
    Button& button = AddButton(*canvas, "Button", {0, 0, 200, 200}, clicks);
    const Subscription up = button.OnUp().Add([&](const PointerEventData&) { ++ups; });
    const Subscription exit = button.OnExit().Add([&](const PointerEventData&) { ++exits; });
    EventSystem events;
    const Touch down = UiTest::Finger(TouchPhase::Began, {50, 50});
    events.Process({std::span(&down, 1)});
    EXPECT_EQ(button.State(), ButtonState::Pressed);
    // Sliding off the button (no drag handler above) releases the pressed look.
    const Touch off = UiTest::Finger(TouchPhase::Moved, {500, 500});
    // The point is far outside the 200 px button. The exit ends the press, so the later loss of
    // the finger has no press left to end and sends no up.
    events.Process({std::span(&off, 1)});
    EXPECT_EQ(button.State(), ButtonState::Normal);
    EXPECT_EQ(exits, 1);
    // A finger the input layer stops reporting is cancelled, never clicked.
    events.Process({});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 0) << "the exit already ended the press";
}

TEST(UiClick, HandlerMayDestroyItsOwnButton) {
    auto canvas = UiTest::MakeScreenCanvas();
    int clicks = 0;
    Node& panel = canvas->CreateChild("Panel");
    panel.AddComponent<RectTransform>().Stretch();
    Button& close = AddButton(panel, "Close", {0, 0, 200, 200}, clicks);
    // Three listeners run for one click, held by the panel and by the button inside it: the
    // counter from AddButton, this one, and the one below. This one takes the panel out of the
    // tree in the middle of that run, which must still reach the last listener.
    UiTest::Hold(panel, close.OnClick().Add([&] { panel.Detach(); }));  // the form closes itself
    UiTest::Hold(panel, close.OnClick().Add([&] { ++clicks; }));         // a later listener still runs
    EventSystem events;
    Gesture(events, {50, 50}, {{50, 50}});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(canvas->Find("Panel"), nullptr);
    // The panel is gone from the canvas, so a tap at the same place finds no button and the count
    // stays at 2.
    Gesture(events, {50, 50}, {{50, 50}});
    EXPECT_EQ(clicks, 2);
}

namespace {

// A widget beside a button that counts what the button's node hears.
class PressCounter final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Counts only; it does nothing to the event that could keep it from the button.
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
    int downs = 0, ups = 0;
};

}  // namespace

TEST(UiClick, EveryHandlerOnTheNodeHearsThePress) {
    auto canvas = UiTest::MakeScreenCanvas();
    int clicks = 0;
    Button& button = AddButton(*canvas, "Button", {0, 0, 200, 200}, clicks);
    // Button and counter sit on one node and both want the press. Delivery must not stop at the
    // first handler: the button's look and click, and the counter's numbers, are checked together.
    auto& counter = button.GetNode().AddComponent<PressCounter>();
    EventSystem events;
    const Touch down = UiTest::Finger(TouchPhase::Began, {50, 50});
    events.Process({std::span(&down, 1)});
    EXPECT_EQ(button.State(), ButtonState::Pressed) << "the button keeps its pressed look";
    EXPECT_EQ(counter.downs, 1);
    const Touch up = UiTest::Finger(TouchPhase::Ended, {50, 50});
    events.Process({std::span(&up, 1)});
    EXPECT_EQ(counter.ups, 1);
    EXPECT_EQ(clicks, 1);
}
