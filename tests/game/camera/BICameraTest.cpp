/*
 * Drives a BICamera frame by frame with made-up touches and reads back the position and view size
 * that result. Each test starts from a rig whose camera gets its size before Start adapts it to
 * the screen's shape. Until a scene is fitted with DefaultOrthographicSize the view is pinned; the
 * fit brings the boundary and the zoom range most tests rely on. Update then handles touches,
 * following, scripted moves and shakes, while the glide after a drag advances in LateUpdate, so
 * the tests call that one where a glide is wanted.
 */
#include "game/camera/BICamera.h"

#include "engine/core/Random.h"
#include "engine/render/ScreenFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Korvath;
using Engine::Touch;
using Engine::TouchPhase;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Seconds per step. The shake tests count frames, so their numbers depend on it: 0.2 s is six of
// these.
constexpr float Frame = 1.0f / 30;

// A school much larger than the view: 20 × 40 units around the origin.
Bounds School() { return Bounds::FromCenterSize({0, 0, 0}, {20, 40, 0}); }

// A node carrying a camera and its controller. The defaults give a 9:16 screen and a size of 5, so
// the view is 5.625 × 10 units and one unit is 192 pixels. Both pointers refer to components on
// the root.
struct CameraRig {
    Engine::Node root{"Camera"};
    Engine::Camera* camera;
    BICamera* bi;
    explicit CameraRig(float size = 5, float deviceWidth = 1080, float deviceHeight = 1920) {
        camera = &root.AddComponent<Engine::Camera>();
        // Must come before Start, which reads this size and adapts it: 4 on a 1080 × 2400 screen
        // becomes 5.
        camera->SetOrthographicSize(size);
        bi = &root.AddComponent<BICamera>();
        bi->Start(deviceWidth, deviceHeight);
    }
    Vector3 Position() const { return root.Position(); }
    // Fits the rig to School() at scale 1 and puts it at `at`.
    void FitSchool(Vector3 at = {}) {
        // The fit comes first because SetPosition clamps to the boundary, and before a fit that
        // would pin the camera.
        bi->DefaultOrthographicSize(School(), 1);
        bi->SetPosition(at);
    }
    // A finger down at the screen centre, moved up by `step` pixels per frame.
    void DragUp(float step, int frames) {
        // The finger is never lifted here, so a test that wants the glide has to send the Ended
        // touch itself.
        bi->Update(Frame, std::array{Touch{0, {540, 960}, {}, TouchPhase::Began}});
        for (int i = 1; i <= frames; ++i)
            bi->Update(Frame, std::array{Touch{0, {540, 960.0f + step * static_cast<float>(i)}, {0, step}, TouchPhase::Moved}});
    }
};

// Finger 0 alone. The delta may stay zero in pan tests, since a pan is worked out from the
// positions.
Touch One(TouchPhase phase, Vector2 position, Vector2 delta = {}) { return {0, position, delta, phase}; }


}  // namespace

TEST(BICameraAspect, NarrowScreensShowMoreAtTheTopAndWideOnesChangeNothing) {
    CameraRig phone(4, 1080, 2400);  // aspect 0.45: k = 1.25
    EXPECT_FLOAT_EQ(phone.camera->OrthographicSize(), 5);
    // The camera rises by what the size gained, 5 - 4 = 1, so the view's bottom edge stays at -4
    // and all the extra height shows at the top.
    EXPECT_FLOAT_EQ(phone.Position().y, 1);
    CameraRig tablet(4, 1536, 2048);  // 3:4
    EXPECT_FLOAT_EQ(tablet.camera->OrthographicSize(), 4);
    EXPECT_FLOAT_EQ(tablet.Position().y, 0);
    // Before a scene is fitted, y holds the farthest zoom, 1.3 times the size; a fit makes it 1.5
    // times.
    EXPECT_FLOAT_EQ(tablet.bi->OrthographicSize().y, 4 * 1.3f);
}

TEST(BICameraClamp, KeepsTheViewInsideAndCentresItOnABoundaryTooNarrowOrPinsTheBottomOfOneTooLow) {
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1);
    const Vector2 view = rig.bi->CameraSize();  // 5.625 × 10
    rig.bi->SetPosition({100, -100, -10});
    // The centre stops half a view short of each edge, at 10 - 2.8125 = 7.1875 and -20 + 5 = -15.
    // Depth passes through unclamped.
    EXPECT_FLOAT_EQ(rig.Position().x, 10 - view.x / 2);
    EXPECT_FLOAT_EQ(rig.Position().y, -20 + view.y / 2);
    EXPECT_FLOAT_EQ(rig.Position().z, -10);

    rig.bi->SetBoundary(Bounds::FromCenterSize({0, 0, 0}, {2, 2, 0}));
    rig.bi->SetPosition({3, 3, 0});
    EXPECT_FLOAT_EQ(rig.Position().x, 0) << "centred on a boundary narrower than the view";
    // The view is 10 high and the boundary 2, so both edges cannot hold. The bottom one does: -1 +
    // 5 = 4, even though 3 was asked for.
    EXPECT_FLOAT_EQ(rig.Position().y, -1 + view.y / 2) << "the bottom edge wins";
    rig.bi->SetPosition({-3, 3, 0});
    EXPECT_FLOAT_EQ(rig.Position().x, 0) << "from either side";

    rig.bi->AddPosX(50);
    EXPECT_FLOAT_EQ(rig.Position().x, 50) << "AddPosX does not clamp";
}

// A scene dressed only as far as its opening view: no zoom out past it, even when
// that view is framed closer than the closest zoom; the next scene's fit forgets it.
TEST(BICameraZoom, ALimitedZoomOutNeverGoesPastTheOpeningViewAndLastsUntilTheNextFit) {
    CameraRig rig(5);
    for (const float scale : {1.2f, 0.8f}) {
        // Opens at 6 for the first scale and at 4 for the second, which is closer than the closest
        // zoom of 5.
        rig.bi->DefaultOrthographicSize(School(), scale);
        const float opening = rig.camera->OrthographicSize();
        rig.bi->LimitZoomOut(opening);
        rig.bi->Zoom(10);
        EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), opening) << "scale " << scale;
        rig.bi->Zoom(-10);
        // Zooming in from 6 stops at 5. In the 4 case the limit lies below the usual closest zoom,
        // so the size stays at 4 in both directions instead of jumping out to 5.
        EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), std::min(opening, 5.0f)) << "scale " << scale;
    }
    rig.bi->DefaultOrthographicSize(School(), 1);
    rig.bi->Zoom(10);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 7.5f) << "the school's own range again";
}

TEST(BICameraZoom, StaysWithinItsLimitsAndStartsZoomedOutAfterAScaledFit) {
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1.5f);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 7.5f);
    EXPECT_FLOAT_EQ(rig.bi->OrthographicSize().y, 7.5f);
    // Positive amounts zoom out. This one and its opposite below are far larger than the range of
    // 5 to 7.5, so they land on the limits.
    rig.bi->Zoom(10);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 7.5f);
    rig.bi->Zoom(-10);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 5);

    // Spreading two fingers zooms in; either finger on the UI, or both still, does nothing.
    rig.bi->Zoom(1);
    const Touch spread[] = {{0, {400, 900}, {-10, 0}, TouchPhase::Moved}, {1, {700, 900}, {10, 0}, TouchPhase::Moved}};
    rig.bi->Update(Frame, spread);
    // The fingers are 300 px apart and were 280 before, so the pinch is 20 px; at 0.02 a pixel the
    // size falls from 6 to 5.6.
    EXPECT_NEAR(rig.camera->OrthographicSize(), 6 - 20 * 0.02f, 1e-5);
    const float before = rig.camera->OrthographicSize();
    const Touch still[] = {{0, {400, 900}, {}, TouchPhase::Stationary}, {1, {700, 900}, {}, TouchPhase::Stationary}};
    rig.bi->Update(Frame, still);
    // Covers the finger at x = 400 but not the one at 700, so one finger on the UI is enough to
    // stop the pinch.
    rig.bi->SetUIProbe([](Vector2 p) { return p.x < 500; });
    rig.bi->Update(Frame, spread);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), before);
}

TEST(BICameraPan, DragsGlideAndSlowDownToRest) {
    CameraRig rig(5);
    rig.FitSchool();
    rig.DragUp(20, 5);
    // The finger moved up 100 px = 100 / 192 units at size 5: the world follows the finger.
    EXPECT_NEAR(rig.Position().y, -100.0f / 192, 1e-4);
    // Lifting the finger turns the drag into a glide; the position then moves on in LateUpdate.
    rig.bi->Update(Frame, std::array{One(TouchPhase::Ended, {540, 1060})});
    EXPECT_TRUE(rig.bi->Inertia());
    const float released = rig.Position().y;
    rig.bi->LateUpdate(Frame);
    EXPECT_LT(rig.Position().y, released) << "the glide carries on in the drag's direction";
    // The frame limit makes a glide that does not settle fail the check below instead of looping
    // for ever.
    for (int i = 0; i < 200 && rig.bi->Velocity().SqrMagnitude() > 0; ++i) rig.bi->LateUpdate(Frame);
    EXPECT_EQ(rig.bi->Velocity().SqrMagnitude(), 0) << "the glide comes to rest";
}

TEST(BICameraPan, UIStopsPansThatStartOnItAndPausesOnesThatWanderOntoIt) {
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1);
    rig.bi->SetPosition({0, 0, 0});
    rig.bi->SetUIProbe([](Vector2 p) { return p.y > 1500; });
    // Where a touch begins decides for its whole life: it starts on the UI at 1600, and leaving
    // the UI at 1400 does not make it a pan.
    rig.bi->Update(Frame, std::array{One(TouchPhase::Began, {540, 1600})});
    rig.bi->Update(Frame, std::array{One(TouchPhase::Moved, {540, 1400})});
    EXPECT_FLOAT_EQ(rig.Position().y, 0) << "a drag from a button never pans";

    rig.bi->Update(Frame, std::array{One(TouchPhase::Began, {540, 1400})});
    rig.bi->Update(Frame, std::array{One(TouchPhase::Moved, {540, 1550})});
    EXPECT_FLOAT_EQ(rig.Position().y, 0) << "paused over the panel";
    rig.bi->Update(Frame, std::array{One(TouchPhase::Moved, {540, 1300})});
    // The distance counts from 1400, where the finger was last off the panel, so it is 100 px.
    // Counted from 1550 over the panel it would be 250 px, and the view would jump by about 1.3
    // units.
    EXPECT_NEAR(rig.Position().y, 100.0f / 192, 1e-4) << "resumes from where it paused";
}

TEST(BICameraFollow, FollowingWinsOverGesturesAndEnds) {
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1);
    rig.bi->SetPosition({0, 0, -10});
    Engine::Node target("Target");
    target.SetLocalPosition({2, 4, 0});
    // The camera reads the target again in each update, so the node has to stay alive until
    // following ends.
    rig.bi->FollowTarget(&target, {0, 1, 0});
    rig.bi->Update(Frame, std::array{One(TouchPhase::Began, {540, 960})});
    // Each update covers a tenth of the way to the target plus its offset: from (0, 0) towards (2,
    // 5) gives (0.2, 0.5). Depth is left alone, and the touch that begins in the same frame does
    // nothing.
    EXPECT_NEAR(rig.Position().x, 0.2f, 1e-5);
    EXPECT_NEAR(rig.Position().y, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(rig.Position().z, -10);
    // A null target ends the following, and the camera stays where it had got to.
    rig.bi->FollowTarget(nullptr, {});
    rig.bi->Update(Frame, {});
    EXPECT_NEAR(rig.Position().x, 0.2f, 1e-5);
}

TEST(BICameraMoveTo, VisitsClampedPointsThenReportsDone) {
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1);
    rig.bi->SetPosition({0, 0, 0});
    rig.bi->MoveTo(30, {{0, 3, 0}, {0, 1000, 0}});
    // Gives back something to call, asked once a frame. The limit of 1000 frames keeps a move that
    // does not finish from hanging the test.
    const auto done = rig.bi->WaitForManualMoveCompleted();
    int frames = 0;
    while (!done() && frames < 1000) {
        rig.bi->Update(Frame, {});
        ++frames;
    }
    EXPECT_TRUE(done());
    // The second point asks for 1000 but is cut to 20 - 5 = 15, so the move can arrive. The
    // tolerance allows it to end just short of the point.
    EXPECT_NEAR(rig.Position().y, 20 - rig.bi->CameraSize().y / 2, 0.011) << "the far point was clamped";
}

TEST(BICameraShake, RestoresOnlyItsOwnOffset) {
    // The jitter is random, so a fixed seed makes each run the same.
    Engine::Random::Seed(7);
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1);
    rig.bi->SetPosition({0, 0, -10});
    rig.bi->Shake(0.3f, 1);
    rig.bi->Shake(0.3f, 0);  // lower priority: ignored
    EXPECT_EQ(rig.bi->ShakePriority(), 1);
    Engine::Node target("Target");
    target.SetLocalPosition({5, 5, 0});
    rig.bi->FollowTarget(&target, {});
    // Twelve frames are 0.4 s, longer than the 0.3 s shake, so the shake ends while the camera is
    // still following.
    for (int i = 0; i < 12; ++i) rig.bi->Update(Frame, {});
    EXPECT_EQ(rig.bi->ShakePriority(), 0);
    // Twelve follow steps without shake noise: the camera is where following alone puts it.
    Vector3 expected{0, 0, 0};
    // The follow step repeated by hand: 5 × (1 - 0.9^12) is about 3.59.
    for (int i = 0; i < 12; ++i) {
        expected = Vector3::Lerp(expected, {5, 5, 0}, 0.1f);
    }
    // The jitter shifts the point each follow step starts from, so the match is loose. Going back
    // to where the shake began would put x near 0, far outside it.
    EXPECT_NEAR(rig.Position().x, expected.x, 0.25f);
    EXPECT_GT(rig.Position().x, 1.5f) << "the shake's end does not snap back to where it began";
}

TEST(BICameraAspect, StartSizesTheViewAndPinsItUntilASceneSetsABoundary) {
    CameraRig phone(4, 1080, 2400);
    // The size of 4 becomes 5 for this shape, and the limits are built on that: 5 at the closest
    // and 5 × 1.3 = 6.5 at the farthest.
    EXPECT_FLOAT_EQ(phone.bi->OrthographicSize().x, 5) << "the limits follow the adapted size";
    EXPECT_FLOAT_EQ(phone.bi->OrthographicSize().y, 6.5f);
    // The view has the screen's shape: the design's width (4 × 2 × 9/16), a quarter taller.
    EXPECT_FLOAT_EQ(phone.bi->CameraSize().x, 4.5f);
    EXPECT_FLOAT_EQ(phone.bi->CameraSize().y, 10);
    // Until a scene sets a boundary it is the view itself, centred on the origin, so the one place
    // the camera fits is (0, 0). Depth is still taken.
    phone.bi->SetPosition({3, -3, -10});
    EXPECT_FLOAT_EQ(phone.Position().x, 0);
    EXPECT_FLOAT_EQ(phone.Position().y, 0);
    EXPECT_FLOAT_EQ(phone.Position().z, -10);
}

TEST(BICameraAspect, TheSchoolOnA20By9PhoneSeesMoreAboveWithTheStreetStillAtTheBottom) {
    // The school's own numbers: the scene's camera at 9.6 / 1.15, fitted with margin 1.15.
    const Bounds school = Bounds::FromCenterSize({0, 9.5f, 0}, {10.8f, 21, 0});
    auto fitted = [&](float w, float h) {
        // Kept on the heap because the rig's pointers refer to components on its own node, so the
        // rig itself should not move.
        auto rig = std::make_unique<CameraRig>(9.6f / 1.15f, w, h);
        rig->bi->DefaultOrthographicSize(school, 1.15f);
        rig->bi->MoveToBottom();
        return rig;
    };
    const auto design = fitted(1080, 1920);
    const auto tall = fitted(1080, 2400);
    // 9.6 / 1.15 times the margin of 1.15 gives back 9.6.
    EXPECT_NEAR(design->camera->OrthographicSize(), 9.6f, 1e-4f);
    EXPECT_NEAR(tall->camera->OrthographicSize(), 12, 1e-4f) << "k = 0.5625 / 0.45 = 1.25";
    EXPECT_NEAR(tall->bi->CameraSize().x, design->bi->CameraSize().x, 1e-4f) << "the same width of school";
    EXPECT_NEAR(tall->bi->CameraSize().y, 24, 1e-4f);
    // The view is 24 high and the school 21, so the bottom edge is the one that holds: the
    // school's lowest point is 9.5 - 10.5 = -1, and the camera sits at 11.
    EXPECT_NEAR(tall->Position().y - 12, school.Min().y, 1e-4f) << "the street stays at the bottom edge";
    EXPECT_NEAR(tall->bi->OrthographicSize().y, 1.5f * tall->bi->OrthographicSize().x, 1e-4f);
    // Drawn on a 20:9 screen, a world unit is as many pixels as on the design's.
    Engine::Screen::Set(Engine::ScreenFit::For(1080, 2400));
    EXPECT_NEAR(tall->camera->PixelsPerUnit(), 100, 1e-3f);
    EXPECT_NEAR(tall->camera->ViewRect().height, 24, 1e-4f);
    Engine::Screen::Set({});
}

TEST(BICameraClamp, AHeldBoundaryHoldsTheLargestViewOnEveryShape) {
    const Bounds school = Bounds::FromCenterSize({0, 9.5f, 0}, {10.8f, 21, 0});
    CameraRig rig(9.6f / 1.15f, 1080, 1920);
    rig.bi->DefaultOrthographicSize(school, 1.15f);
    rig.bi->HoldLargestView(school);
    auto expectHeld = [&](const char* shape) {
        SCOPED_TRACE(shape);
        const Bounds& held = rig.bi->Boundary();
        rig.bi->Zoom(100);  // fully out
        // Each side is the larger of the school and the farthest view. On 9:16 the farthest size
        // is about 12.52, so the view is 14.09 × 25.04 and both sides come from it. On 3:4 it is
        // 18.78 wide, on 20:9 31.30 high.
        EXPECT_NEAR(held.Size().x, std::max(10.8f, rig.bi->CameraSize().x), 1e-3f);
        EXPECT_NEAR(held.Size().y, std::max(21.0f, rig.bi->CameraSize().y), 1e-3f);
        EXPECT_NEAR(held.center.x, 0, 1e-4f) << "the school stays in the middle";
        EXPECT_NEAR(held.Min().y, school.Min().y, 1e-4f) << "the street stays the bottom";
        // Goes back to the closest zoom, so the next shape does not start fully zoomed out.
        rig.bi->Zoom(-100);
    };
    expectHeld("9:16");
    rig.bi->OnScreenChanged(1536, 2048);
    expectHeld("3:4, turned from 9:16");
    rig.bi->OnScreenChanged(1080, 2400);
    expectHeld("20:9");
    // Ends the hold as well as setting the boundary, so the next change of screen leaves it as
    // given.
    rig.bi->SetBoundary(school);
    rig.bi->OnScreenChanged(1536, 2048);
    EXPECT_EQ(rig.bi->Boundary(), school) << "a boundary set plainly is not grown";
}

TEST(BICameraAspect, AScreenThatChangesShapeRefitsAsIfItHadStartedThatWay) {
    CameraRig rig(4, 1080, 1920);
    rig.bi->OnScreenChanged(1080, 2400);
    const CameraRig tall(4, 1080, 2400);
    // Refits from the scene's own size of 4 and not from the current one. That is why the later
    // turn to 3:4 can come back to 4 instead of staying at 5.
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), tall.camera->OrthographicSize());
    EXPECT_FLOAT_EQ(rig.bi->OrthographicSize().y, tall.bi->OrthographicSize().y);
    EXPECT_FLOAT_EQ(rig.bi->CameraSize().x, tall.bi->CameraSize().x);
    rig.bi->OnScreenChanged(1536, 2048);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 4) << "back to the scene's size on a wide screen";
    EXPECT_FLOAT_EQ(rig.bi->CameraSize().x, 8 * 0.75f);
}

TEST(BICameraClamp, PositionsInsideStayAndEachEdgeHoldsTheView) {
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1);
    const float halfW = rig.bi->CameraSize().x / 2, halfH = rig.bi->CameraSize().y / 2;
    struct Case {
        Vector3 asked, expected;
    };
    // With half a view of 2.8125 × 5, the centre may lie within ±7.1875 and ±15. The first case
    // lies inside, the next four test one edge each, and the last sits exactly in a corner and
    // must not be moved.
    const Case cases[] = {
        {{1, 2, 0}, {1, 2, 0}},
        {{-10, 0, 0}, {-10 + halfW, 0, 0}},
        {{10, 0, 0}, {10 - halfW, 0, 0}},
        {{0, -20, 0}, {0, -20 + halfH, 0}},
        {{0, 20, 0}, {0, 20 - halfH, 0}},
        {{10 - halfW, 20 - halfH, 0}, {10 - halfW, 20 - halfH, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 p = rig.bi->GetAvailablePosition(c.asked);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.asked.x << ", " << c.asked.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.asked.x << ", " << c.asked.y;
    }
    rig.bi->MoveToBottom();
    EXPECT_FLOAT_EQ(rig.Position().y - halfH, -20) << "the view's bottom edge on the boundary's";
    EXPECT_FLOAT_EQ(rig.Position().x, 0);
}

TEST(BICameraPan, TheGlideKeepsMostOfItsSpeedPerFrameAndOnlyTwoFingersStopIt) {
    CameraRig rig(5);
    rig.FitSchool();
    rig.DragUp(30, 10);
    rig.bi->Update(Frame, std::array{One(TouchPhase::Ended, {540, 1260})});
    const float speed = rig.bi->Velocity().Magnitude();
    // Makes sure there is a real glide, since the speed is a divisor below.
    ASSERT_GT(speed, 1);
    rig.bi->LateUpdate(1.0f / 60);
    // The decay follows elapsed time and not the number of calls: 0.0001^(1/60) is about 0.858 for
    // this step, and a step of 1/30 s would keep about 0.736.
    EXPECT_NEAR(rig.bi->Velocity().Magnitude() / speed, std::pow(0.0001f, 1.0f / 60), 1e-4) << "about 86 % remain";

    // A tap (down and up without moving) lets the glide go on.
    rig.bi->Update(Frame, std::array{One(TouchPhase::Began, {200, 300})});
    rig.bi->Update(Frame, std::array{One(TouchPhase::Ended, {200, 300})});
    EXPECT_TRUE(rig.bi->Inertia());
    float y = rig.Position().y;
    rig.bi->LateUpdate(Frame);
    EXPECT_LT(rig.Position().y, y);

    const Touch two[] = {{0, {400, 900}, {}, TouchPhase::Began}, {1, {700, 900}, {}, TouchPhase::Began}};
    rig.bi->Update(Frame, two);
    EXPECT_FALSE(rig.bi->Inertia());
    y = rig.Position().y;
    rig.bi->LateUpdate(Frame);
    EXPECT_FLOAT_EQ(rig.Position().y, y) << "a second finger stops the glide at once";
}

TEST(BICameraPan, NothingMovesWhileGesturesAreDisabled) {
    CameraRig rig(5);
    rig.FitSchool();
    rig.bi->SetDisableGesture(true);
    // With gestures on, these 240 px would move the view by 240 / 192 = 1.25 units.
    rig.DragUp(240, 1);
    const Touch spread[] = {{0, {300, 900}, {-50, 0}, TouchPhase::Moved}, {1, {800, 900}, {50, 0}, TouchPhase::Moved}};
    rig.bi->Update(Frame, spread);
    EXPECT_FLOAT_EQ(rig.Position().y, 0);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 5);
}

TEST(BICameraZoom, ZoomingOutNearAnEdgeClampsAgainAndResetReturnsToTheOrigin) {
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1);
    rig.bi->SetPosition({100, 100, -10});
    const float before = rig.Position().x;
    rig.bi->Zoom(2);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 7);
    // At size 7 the view is 7.875 wide, so the farthest centre falls from 7.1875 to 6.0625, and
    // the zoom itself has to apply that.
    EXPECT_FLOAT_EQ(rig.Position().x, 10 - rig.bi->CameraSize().x / 2);
    EXPECT_LT(rig.Position().x, before) << "the wider view was pulled back inside";

    // Drops the scene's boundary along with the zoom and position, which is why the move below is
    // pinned.
    rig.bi->ResetCamera();
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 5);
    EXPECT_FLOAT_EQ(rig.Position().z, -10);
    rig.bi->SetPosition({4, 4, -10});
    EXPECT_FLOAT_EQ(rig.Position().x, 0) << "the boundary is the view itself: moves are pinned";
    EXPECT_FLOAT_EQ(rig.Position().y, 0);
}

TEST(BICameraFollow, TouchesNeitherPanNorZoomAndAScriptedMoveStops) {
    CameraRig rig(5);
    rig.FitSchool();
    rig.bi->MoveTo(1, {{0, 10, 0}});
    ASSERT_TRUE(rig.bi->ManualMoving());
    Engine::Node target("Target");
    rig.bi->FollowTarget(&target, {});
    EXPECT_FALSE(rig.bi->ManualMoving()) << "following ends the scripted move";
    const Touch spread[] = {{0, {300, 900}, {-50, 0}, TouchPhase::Moved}, {1, {800, 900}, {50, 0}, TouchPhase::Moved}};
    rig.bi->Update(Frame, spread);
    rig.DragUp(340, 1);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 5);
    // The target sits at the origin where the camera already is, so following moves nothing. A pan
    // of 340 px would have shown as about 1.8 units.
    EXPECT_NEAR(rig.Position().y, 0, 1e-6);
}

TEST(BICameraShake, JittersByAtMostATenthAndReturnsWhereItWas) {
    Engine::Random::Seed(3);
    CameraRig rig(5);
    rig.FitSchool({1, 2, -10});
    rig.bi->Shake(0.2f, 2);
    float largest = 0;
    int frames = 0;
    // Runs until the priority falls back to 0, which marks the end of the shake; the limit of 100
    // stops a shake that does not end.
    for (; rig.bi->ShakePriority() > 0 && frames < 100; ++frames) {
        rig.bi->Update(Frame, {});
        largest = std::max(largest, (rig.Position() - Vector3{1, 2, -10}).Magnitude());
    }
    EXPECT_GT(largest, 0);
    // The small addition covers float rounding in the distance.
    EXPECT_LE(largest, 0.1f + 1e-5f);
    EXPECT_EQ(frames, 7) << "0.2 s at 30 frames per second, ending on the frame that exceeds it";
    EXPECT_NEAR(rig.Position().x, 1, 1e-5);
    EXPECT_NEAR(rig.Position().y, 2, 1e-5);
    EXPECT_NEAR(rig.Position().z, -10, 1e-5);

    // A shake of the same priority starts the running one again.
    rig.bi->Shake(0.2f, 2);
    for (int i = 0; i < 4; ++i) rig.bi->Update(Frame, {});
    rig.bi->Shake(0.2f, 2);
    for (int i = 0; i < 4; ++i) rig.bi->Update(Frame, {});
    // Without the restart the shake would have ended on the seventh frame. Started again after
    // four, it is on its own fourth frame here.
    EXPECT_EQ(rig.bi->ShakePriority(), 2) << "eight frames in, the restarted shake still runs";
}
