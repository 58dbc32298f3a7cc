#include "game/camera/BICamera.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Korvath;
using Engine::Touch;
using Engine::TouchPhase;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float Frame = 1.0f / 30;

struct CameraRig {
    Engine::Node root{"Camera"};
    Engine::Camera* camera;
    BICamera* bi;
    explicit CameraRig(float size = 5, float deviceWidth = 1080, float deviceHeight = 1920) {
        camera = &root.AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(size);
        bi = &root.AddComponent<BICamera>();
        bi->Start(deviceWidth, deviceHeight);
    }
    Vector3 Position() const { return root.Position(); }
};

Touch One(TouchPhase phase, Vector2 position, Vector2 delta = {}) { return {0, position, delta, phase}; }

// A school much larger than the view: 20 × 40 units around the origin.
Bounds School() { return Bounds::FromCenterSize({0, 0, 0}, {20, 40, 0}); }

}  // namespace

TEST(BICameraAspect, NarrowScreensShowMoreAtTheTopAndWideOnesChangeNothing) {
    CameraRig phone(4, 1080, 2400);  // aspect 0.45: k = 1.25
    EXPECT_FLOAT_EQ(phone.camera->OrthographicSize(), 5);
    EXPECT_FLOAT_EQ(phone.Position().y, 1);
    CameraRig tablet(4, 1536, 2048);  // 3:4
    EXPECT_FLOAT_EQ(tablet.camera->OrthographicSize(), 4);
    EXPECT_FLOAT_EQ(tablet.Position().y, 0);
    EXPECT_FLOAT_EQ(tablet.bi->OrthographicSize().y, 4 * 1.3f);
}

TEST(BICameraClamp, KeepsTheViewInsideAndPinsLeftBottomWhenTooSmall) {
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1);
    const Vector2 view = rig.bi->CameraSize();  // 5.625 × 10
    rig.bi->SetPosition({100, -100, -10});
    EXPECT_FLOAT_EQ(rig.Position().x, 10 - view.x / 2);
    EXPECT_FLOAT_EQ(rig.Position().y, -20 + view.y / 2);
    EXPECT_FLOAT_EQ(rig.Position().z, -10);

    rig.bi->SetBoundary(Bounds::FromCenterSize({0, 0, 0}, {2, 2, 0}));
    rig.bi->SetPosition({3, 3, 0});
    EXPECT_FLOAT_EQ(rig.Position().x, -1 + view.x / 2) << "the left edge wins";
    EXPECT_FLOAT_EQ(rig.Position().y, -1 + view.y / 2) << "the bottom edge wins";

    rig.bi->AddPosX(50);
    EXPECT_FLOAT_EQ(rig.Position().x, -1 + view.x / 2 + 50) << "AddPosX does not clamp";
}

TEST(BICameraZoom, StaysWithinItsLimitsAndStartsZoomedOutAfterAScaledFit) {
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1.5f);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 7.5f);
    EXPECT_FLOAT_EQ(rig.bi->OrthographicSize().y, 7.5f);
    rig.bi->Zoom(10);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 7.5f);
    rig.bi->Zoom(-10);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 5);

    // Spreading two fingers zooms in; either finger on the UI, or both still, does nothing.
    rig.bi->Zoom(1);
    const Touch spread[] = {{0, {400, 900}, {-10, 0}, TouchPhase::Moved}, {1, {700, 900}, {10, 0}, TouchPhase::Moved}};
    rig.bi->Update(Frame, spread);
    EXPECT_NEAR(rig.camera->OrthographicSize(), 6 - 20 * 0.02f, 1e-5);
    const float before = rig.camera->OrthographicSize();
    const Touch still[] = {{0, {400, 900}, {}, TouchPhase::Stationary}, {1, {700, 900}, {}, TouchPhase::Stationary}};
    rig.bi->Update(Frame, still);
    rig.bi->SetUIProbe([](Vector2 p) { return p.x < 500; });
    rig.bi->Update(Frame, spread);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), before);
}

TEST(BICameraPan, DragsGlideAndSlowDownToRest) {
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1);
    rig.bi->SetPosition({0, 0, 0});
    rig.bi->Update(Frame, std::array{One(TouchPhase::Began, {540, 960})});
    for (int i = 1; i <= 5; ++i) rig.bi->Update(Frame, std::array{One(TouchPhase::Moved, {540, 960.0f + 20 * i})});
    // The finger moved up 100 px = 100 / 192 units at size 5: the world follows the finger.
    EXPECT_NEAR(rig.Position().y, -100.0f / 192, 1e-4);
    rig.bi->Update(Frame, std::array{One(TouchPhase::Ended, {540, 1060})});
    EXPECT_TRUE(rig.bi->Inertia());
    const float released = rig.Position().y;
    rig.bi->LateUpdate(Frame);
    EXPECT_LT(rig.Position().y, released) << "the glide carries on in the drag's direction";
    for (int i = 0; i < 200 && rig.bi->Velocity().SqrMagnitude() > 0; ++i) rig.bi->LateUpdate(Frame);
    EXPECT_EQ(rig.bi->Velocity().SqrMagnitude(), 0) << "the glide comes to rest";
}

TEST(BICameraPan, UIStopsPansThatStartOnItAndPausesOnesThatWanderOntoIt) {
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1);
    rig.bi->SetPosition({0, 0, 0});
    rig.bi->SetUIProbe([](Vector2 p) { return p.y > 1500; });
    rig.bi->Update(Frame, std::array{One(TouchPhase::Began, {540, 1600})});
    rig.bi->Update(Frame, std::array{One(TouchPhase::Moved, {540, 1400})});
    EXPECT_FLOAT_EQ(rig.Position().y, 0) << "a drag from a button never pans";

    rig.bi->Update(Frame, std::array{One(TouchPhase::Began, {540, 1400})});
    rig.bi->Update(Frame, std::array{One(TouchPhase::Moved, {540, 1550})});
    EXPECT_FLOAT_EQ(rig.Position().y, 0) << "paused over the panel";
    rig.bi->Update(Frame, std::array{One(TouchPhase::Moved, {540, 1300})});
    EXPECT_NEAR(rig.Position().y, 100.0f / 192, 1e-4) << "resumes from where it paused";
}

TEST(BICameraFollow, FollowingWinsOverGesturesAndEnds) {
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1);
    rig.bi->SetPosition({0, 0, -10});
    Engine::Node target("Target");
    target.SetLocalPosition({2, 4, 0});
    rig.bi->FollowTarget(&target, {0, 1, 0});
    rig.bi->Update(Frame, std::array{One(TouchPhase::Began, {540, 960})});
    EXPECT_NEAR(rig.Position().x, 0.2f, 1e-5);
    EXPECT_NEAR(rig.Position().y, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(rig.Position().z, -10);
    rig.bi->FollowTarget(nullptr, {});
    rig.bi->Update(Frame, {});
    EXPECT_NEAR(rig.Position().x, 0.2f, 1e-5);
}

TEST(BICameraMoveTo, VisitsClampedPointsThenReportsDone) {
    CameraRig rig(5);
    rig.bi->DefaultOrthographicSize(School(), 1);
    rig.bi->SetPosition({0, 0, 0});
    rig.bi->MoveTo(30, {{0, 3, 0}, {0, 1000, 0}});
    const auto done = rig.bi->WaitForManualMoveCompleted();
    int frames = 0;
    while (!done() && frames < 1000) {
        rig.bi->Update(Frame, {});
        ++frames;
    }
    EXPECT_TRUE(done());
    EXPECT_NEAR(rig.Position().y, 20 - rig.bi->CameraSize().y / 2, 0.011) << "the far point was clamped";
}

TEST(BICameraShake, RestoresOnlyItsOwnOffset) {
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
    for (int i = 0; i < 12; ++i) rig.bi->Update(Frame, {});
    EXPECT_EQ(rig.bi->ShakePriority(), 0);
    // Twelve follow steps without shake noise: the camera is where following alone puts it.
    Vector3 expected{0, 0, 0};
    for (int i = 0; i < 12; ++i) {
        expected = Vector3::Lerp(expected, {5, 5, 0}, 0.1f);
    }
    EXPECT_NEAR(rig.Position().x, expected.x, 0.25f);
    EXPECT_GT(rig.Position().x, 1.5f) << "the shake's end does not snap back to where it began";
}
