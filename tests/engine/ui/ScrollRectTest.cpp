/*
 * Drives a scroll view frame by frame and checks how its content moves under a finger, after
 * release, under a set velocity and under the mouse wheel. A step hands the frame's touch to the
 * event system and then lets time pass, so input takes effect before the glide of the same frame.
 * The tests read the content's vertical position, which grows as the content moves up, and compare
 * it with the two ends of its range. Clamped views must stay inside that range, while elastic ones
 * may leave it for a while.
 */
#include "engine/ui/ScrollRect.h"

#include "UiFixture.h"

#include <gtest/gtest.h>

using namespace Korvath::Engine;

namespace {

constexpr float FrameSeconds = 1.0f / 30;

// A 400 × 400 viewport with 2000 px of content anchored at its top: the content
// position runs from 0 (top shown) to 1600 (bottom shown).
struct ScrollView {
    std::unique_ptr<Node> canvas = UiTest::MakeScreenCanvas();
    ScrollRect* scroll = nullptr;
    EventSystem events;

    explicit ScrollView(ScrollMovement movement) {
        Node& viewport = UiTest::AddBox(*canvas, "Viewport", {0, 0, 400, 400});
        scroll = &viewport.AddComponent<ScrollRect>();
        auto& content = viewport.CreateChild("Content").AddComponent<RectTransform>();
        // With anchors and pivot on the top edge, position 0 puts the top of the content at the
        // top of the viewport, and 2000 - 400 = 1600 is the far end.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 2000});
        scroll->SetContent(&content);
        scroll->SetMovementType(movement);
    }
    [[nodiscard]] float Y() const { return scroll->ContentPosition().y; }
    // One frame: this frame's touch (if any), then the views move.
    void Step(const Touch* touch = nullptr) {
        events.Process({touch != nullptr ? std::span(touch, 1) : std::span<const Touch>{}});
        events.Update(FrameSeconds);
    }
    // Drags up by `distance` over `frames` frames, then lifts.
    void FlingUp(float distance, int frames) {
        Touch t = UiTest::Finger(TouchPhase::Began, {200, 100});
        Step(&t);
        for (int i = 1; i <= frames; ++i) {
            // FlingUp(150, 5) goes from y = 100 to 250 in steps of 30 px.
            t = UiTest::Finger(TouchPhase::Moved, {200, 100 + distance * i / frames});
            Step(&t);
        }
        // The finger lifts where it last was, so the release adds no drag of its own.
        t.phase = TouchPhase::Ended;
        Step(&t);
    }
};

}  // namespace

TEST(ScrollView, FlingGlidesDeceleratingAndStops) {
    ScrollView view(ScrollMovement::Clamped);
    view.FlingUp(150, 5);
    const float released = view.Y();
    EXPECT_GT(released, 120) << "the content followed the finger";
    // Larger than any real step, so the first comparison passes.
    float previousStep = 1e9f;
    int frames = 0;
    // The velocity has to reach exactly zero, not just become small; 300 frames are ten seconds.
    for (; view.scroll->Velocity().y != 0 && frames < 300; ++frames) {
        const float before = view.Y();
        view.Step();
        const float step = view.Y() - before;
        EXPECT_GE(step, 0);
        EXPECT_LE(step, previousStep) << "each frame glides less than the one before";
        previousStep = step;
    }
    EXPECT_LT(frames, 300) << "the glide comes to rest";
    EXPECT_GT(view.Y(), released + 100);
}

TEST(ScrollView, ClampedStopsAtTheEnd) {
    ScrollView view(ScrollMovement::Clamped);
    // About 667 px in the first frame, enough to run past the end within a few frames if nothing
    // held it.
    view.scroll->SetVelocity({0, 20000});
    for (int i = 0; i < 120; ++i) {
        view.Step();
        EXPECT_LE(view.Y(), 1600.001f);
    }
    EXPECT_FLOAT_EQ(view.Y(), 1600);
    EXPECT_EQ(view.scroll->Velocity().y, 0);
    // The normalised position runs the other way from the content position: 0 is the bottom and 1
    // the top.
    EXPECT_FLOAT_EQ(view.scroll->NormalizedPosition().y, 0) << "bottom end";
    view.scroll->SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(view.Y(), 0);
}

TEST(ScrollView, ElasticResistsOverpullAndSpringsBack) {
    ScrollView view(ScrollMovement::Elastic);
    // Pulling down at the top (finger moves down 300 px) moves the content far less.
    Touch t = UiTest::Finger(TouchPhase::Began, {200, 350});
    view.Step(&t);
    t = UiTest::Finger(TouchPhase::Moved, {200, 50});
    view.Step(&t);
    // Below zero is past the top end, where a clamped view would not go.
    EXPECT_LT(view.Y(), 0);
    EXPECT_GT(view.Y(), -150);
    t.phase = TouchPhase::Ended;
    view.Step(&t);
    // One second of frames for the spring to bring the content back to within half a pixel.
    for (int i = 0; i < 30; ++i) view.Step();
    EXPECT_NEAR(view.Y(), 0, 0.5f);
}

TEST(ScrollView, WheelAndStopMovement) {
    ScrollView view(ScrollMovement::Clamped);
    view.events.Process({{}, {0, -2}, {200, 200}});  // two notches towards the user: scroll down
    // Two notches give 80 px, so a notch is 40 px. The move happens while the input is processed,
    // without waiting for an update.
    EXPECT_FLOAT_EQ(view.Y(), 80);
    // Five notches up are 200 px, more than the 80 px available.
    view.events.Process({{}, {0, 5}, {200, 200}});
    EXPECT_FLOAT_EQ(view.Y(), 0) << "clamped at the top";
    view.events.Process({{}, {0, -2}, {900, 900}});
    EXPECT_FLOAT_EQ(view.Y(), 0) << "the wheel scrolls only the view under the pointer";

    view.scroll->SetVelocity({0, 1000});
    view.scroll->StopMovement();
    // Had the velocity survived, this frame would move the content by about 33 px.
    view.Step();
    EXPECT_FLOAT_EQ(view.Y(), 0);
}
