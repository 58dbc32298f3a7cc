/*
 * Moves a sprite in and out of an orthographic-sized view and checks that the helper switches the
 * renderers on the object and on its child together. The helper first lets a number of frames
 * pass, so both tests are written around that counter.
 */
#include "../../GameTestHost.h"
#include "game/entities/effects/DynamicRenderHelper.h"

#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Korvath;

namespace {

// A camera at the origin (view ±5.4 × ±9.6) and an object of a 1 × 1 sprite
// with a second renderer on a child.
class DynamicRenderFixture : public ::testing::Test, public Testing::GameTestHost {
protected:
    DynamicRenderFixture() : GameTestHost({.game = false, .name = "korvath-dynamicrender-test"}, false) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        camera = &App().WorldRoot().CreateChild("Camera").AddComponent<Engine::Camera>();
        object = &App().WorldRoot().CreateChild("Lantern");
        Engine::Sprite sprite;
        sprite.rect = {0, 0, 100, 100};
        own = &object->AddComponent<Engine::SpriteRenderer>();
        own->SetSprite(sprite);
        child = &object->CreateChild("Glow").AddComponent<Engine::SpriteRenderer>();
        helper = &object->AddComponent<DynamicRenderHelper>(App().Services().Routines());
        helper->SetCamera(camera);
    }

    Engine::Camera* camera = nullptr;
    Engine::Node* object = nullptr;
    Engine::SpriteRenderer* own = nullptr;
    Engine::SpriteRenderer* child = nullptr;
    DynamicRenderHelper* helper = nullptr;
};

}  // namespace

TEST_F(DynamicRenderFixture, RenderersFollowWhetherTheSpriteTouchesTheView) {
    struct Case {
        float x;
        bool visible;
    };
    // Brings the counter past its threshold once; from then on a single frame is enough for the
    // result of each move.
    Frames(DynamicRenderHelper::CheckAfterFrames + 1);
    // The sprite reaches 0.5 to either side, so at 5.8 its left edge is at 5.3, inside the limit
    // of 5.4, while at 6.0 the edge is at 5.5 and outside. At -5.85 the right edge is at -5.35,
    // which still touches.
    for (const Case c : {Case{0, true}, Case{20, false}, Case{5.8f, true}, Case{6.0f, false}, Case{-5.85f, true}}) {
        object->SetPosition({c.x, 0, 0});
        Frames(1);
        EXPECT_EQ(own->IsEnabled(), c.visible) << c.x;
        EXPECT_EQ(child->IsEnabled(), c.visible) << c.x;
    }
}

TEST_F(DynamicRenderFixture, NothingIsSwitchedBeforeTheCounterReachesTen) {
    object->SetPosition({20, 0, 0});
    Frames(DynamicRenderHelper::CheckAfterFrames);
    EXPECT_TRUE(own->IsEnabled());
    // The counter has reached the threshold here, yet the switch happens on the following frame.
    EXPECT_EQ(helper->CheckInterval(), DynamicRenderHelper::CheckAfterFrames);
    Frames(1);
    EXPECT_FALSE(own->IsEnabled());
}
