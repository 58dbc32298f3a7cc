/*
 * Feeds made-up finger touches to AreaTaps and counts the clicks that reach two neighbouring
 * areas. A click needs a press and a release on the same area with less than 10 pixels between
 * them, and no second finger. A press on the UI or on an inactive area counts for nothing. Touches
 * sent in one call belong to one frame, so a press takes at least two calls.
 */
#include "game/school/AreaTaps.h"

#include "engine/scene/Node.h"

#include <gtest/gtest.h>

using namespace Korvath;
using Engine::Touch;
using Engine::TouchPhase;
using Engine::Vector2;

namespace {

class CountingArea final : public BaseArea {
public:
    void SetBox(Vector2 size) {
        Framework::TemplateContext context("test");
        ReadClickFields(nlohmann::json{{"ClickSize", {size.x, size.y}}}, context);
    }
    // Counted without the tap sound: there is no game here to play it.
    void OnClick() override { ++clicks; }
    int clicks = 0;
};

// Two 2 × 2 boxes side by side with a gap of 0.05; a screen pixel is a hundredth
// of a world unit and the top 120 pixels are UI.
struct TapRig {
    // Owns both nodes and, through them, the two areas; the plain pointers below are valid as long
    // as this root lives.
    Engine::Node root{"School"};
    CountingArea* left;
    CountingArea* right;
    std::vector<BaseArea*> areas;
    AreaTaps taps{[](Vector2 screen) { return screen / 100; }, [](Vector2 screen) { return screen.y > 1800; }};
    TapRig() {
        left = &root.AddChild(std::make_unique<Engine::Node>("Left")).AddComponent<CountingArea>();
        right = &root.AddChild(std::make_unique<Engine::Node>("Right")).AddComponent<CountingArea>();
        // Boxes are centred on their nodes. On screen the left one covers x from -100 to 100 and
        // the right one from 105 to 305, with y up to 100 for both.
        right->GetNode().SetLocalPosition({2.05f, 0, 0});
        left->SetBox({2, 2});
        right->SetBox({2, 2});
        areas = {left, right};
    }
    void Send(std::initializer_list<Touch> touches) { taps.Process(std::vector<Touch>(touches), areas); }
};

Touch Finger(TouchPhase phase, Vector2 at, int id = 0) { return {id, at, {}, phase}; }

}  // namespace

TEST(AreaTaps, ShortPressesOnOneAreaClickItAndEverythingElseDoesNot) {
    struct Case {
        const char* what;
        Vector2 press, release;
        int leftClicks, rightClicks;
    };
    // The first case moves 3 and 4 pixels, a distance of 5. From 98 to 106 is 8 pixels, still
    // short of a drag, so it fails purely because the release is on the other area.
    const Case cases[] = {
        {"a 5 px press", {50, 50}, {53, 54}, 1, 0},
        {"9.9 px", {50, 50}, {59.9f, 50}, 1, 0},
        {"10 px is a drag", {50, 50}, {60, 50}, 0, 0},
        {"the other area", {250, 50}, {252, 50}, 0, 1},
        {"lifted on the neighbour", {98, 50}, {106, 50}, 0, 0},
        {"pressed beside every area", {50, 150}, {50, 150}, 0, 0},
    };
    for (const Case& c : cases) {
        TapRig rig;
        rig.Send({Finger(TouchPhase::Began, c.press)});
        rig.Send({Finger(TouchPhase::Moved, (c.press + c.release) / 2)});
        rig.Send({Finger(TouchPhase::Ended, c.release)});
        EXPECT_EQ(rig.left->clicks, c.leftClicks) << c.what;
        EXPECT_EQ(rig.right->clicks, c.rightClicks) << c.what;
    }
}

TEST(AreaTaps, PressesOnTheUIAndPinchesNeverClick) {
    TapRig rig;
    // The left box now covers y from 1750 to 1950, so a press at 1850 does hit it. The UI check is
    // the one thing that holds the click back.
    rig.root.SetLocalPosition({0, 18.5f, 0});  // the left box now lies under the UI strip
    rig.Send({Finger(TouchPhase::Began, {50, 1850})});
    rig.Send({Finger(TouchPhase::Ended, {50, 1850})});
    EXPECT_EQ(rig.left->clicks, 0) << "a press that starts on the UI belongs to the UI";

    TapRig pinch;
    pinch.Send({Finger(TouchPhase::Began, {50, 50})});
    pinch.Send({Finger(TouchPhase::Stationary, {50, 50}), Finger(TouchPhase::Began, {250, 50}, 1)});
    // The first finger lifts where it was pressed, which would be a click had the second finger
    // not come down.
    pinch.Send({Finger(TouchPhase::Ended, {50, 50})});
    EXPECT_EQ(pinch.left->clicks, 0) << "a second finger turns the press into a pinch";
    EXPECT_EQ(pinch.right->clicks, 0);

    TapRig hidden;
    hidden.left->GetNode().SetActive(false);
    hidden.Send({Finger(TouchPhase::Began, {50, 50})});
    hidden.Send({Finger(TouchPhase::Ended, {50, 50})});
    EXPECT_EQ(hidden.left->clicks, 0) << "an inactive area is not there to tap";
}
