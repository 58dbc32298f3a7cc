// Reduced motion, as a player switches it on: pop-ups appear and leave at their
// size instead of popping, the camera does not shake, and the tower's flash stays off.
#include "FakeGameController.h"
#include "ScreenTestHost.h"

#include "engine/camera/Camera.h"
#include "engine/tween/TweenAnimation.h"
#include "framework/setting/SettingManager.h"
#include "game/camera/BICamera.h"
#include "framework/scene/SceneManager.h"
#include "game/modes/tower/TowerForm.h"
#include "game/save/AccessSettings.h"
#include "game/ui/GuiForm.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Korvath {
namespace {

// The smallest and largest scale the settings frame shows while it opens and closes.
std::pair<float, float> FrameScales(Testing::ScreenTestHost& host) {
    EXPECT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SettingForm).has_value());
    EXPECT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SettingForm); }));
    Engine::Node& form = UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SettingForm)->GetNode();
    const Engine::Node& frame = *form.Find("Frame");
    const Engine::TweenAnimation* frameIn = Engine::TweenAnimation::Find(form, "Frame_In");
    float low = 10, high = 0;
    const auto sample = [&] {
        low = std::min(low, frame.LocalScale().x);
        high = std::max(high, frame.LocalScale().x);
    };
    EXPECT_TRUE(host.FramesUntil([&] { sample(); return frameIn->IsComplete(); }));
    host.Tap(*form.Find("Frame/BtnClose"));
    EXPECT_TRUE(host.FramesUntil([&] { sample(); return !UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SettingForm); }));
    return {low, high};
}

TEST(ReducedMotion, PopUpsShowAtTheirSizeAndTheCameraHoldsStill) {
    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
    for (const bool reduced : {false, true, false}) {
        SCOPED_TRACE(reduced ? "reduced" : "full motion");
        AccessSettings::SetReducedMotion(GameEntry::Setting(), reduced);
        const auto [low, high] = FrameScales(host);
        if (reduced) {
            EXPECT_EQ(low, 1) << "no pop";
            EXPECT_EQ(high, 1);
        } else {
            EXPECT_LT(low, 0.5f) << "the frame pops in and out";
        }

        // A scene camera, found and wired by the access point as a scene's is.
        Engine::Node& root = GameEntry::Scene().Root().CreateChild("Camera");
        root.AddComponent<Engine::Camera>().SetOrthographicSize(5);
        BICamera& camera = root.AddComponent<BICamera>();
        GameEntry::FindSceneObjects();
        camera.DefaultOrthographicSize(Bounds::FromCenterSize({0, 0, 0}, {20, 40, 0}), 1);
        camera.SetPosition({0, 0, -10});
        camera.Shake(0.3f, 1);
        float moved = 0;
        for (int i = 0; i < 6; ++i) {
            camera.Update(1.0f / 30, {});
            moved = std::max(moved, std::abs(root.Position().x) + std::abs(root.Position().y));
        }
        if (reduced) EXPECT_EQ(moved, 0) << "no shake";
        else EXPECT_GT(moved, 0) << "a shake";
        (void)root.Detach();  // the next round finds its own camera
    }
}

// The tower's kill flashes its light unless the player asked for reduced motion.
TEST(ReducedMotion, TheTowerKillFlashStaysOff) {
    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
    ASSERT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TowerForm).has_value());
    ASSERT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::TowerForm); }));
    auto& form = static_cast<TowerForm&>(*UIExtension::GetUIForm(GameEntry::UI(), UIFormId::TowerForm));
    std::vector<Engine::TweenAnimation*> flashes;
    for (Engine::TweenAnimation* tween : Engine::TweenAnimation::AllOn(form.GetNode()))
        if (tween->Id() == "Show" && tween->GetNode().Name() == "Light") flashes.push_back(tween);
    ASSERT_EQ(flashes.size(), 1u) << "the light's flash";
    for (const bool reduced : {true, false}) {
        AccessSettings::SetReducedMotion(GameEntry::Setting(), reduced);
        form.LightShade();
        host.Frames();
        EXPECT_EQ(flashes.front()->IsPlaying(), !reduced) << (reduced ? "reduced" : "full motion");
        host.Seconds(1);
    }
}

}  // namespace
}  // namespace Korvath
