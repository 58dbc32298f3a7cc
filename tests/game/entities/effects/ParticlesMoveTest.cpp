/*
 * Pulls a burst of resting particles to a target and checks the delay, the single callback and the
 * clean-up at the end. The particles have no speed of their own, so any change in their height
 * comes from the component under test.
 */
#include "../../GameTestHost.h"
#include "game/entities/effects/ParticlesMove.h"

#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Korvath;

namespace {

// Five still particles (no speed, long life) at the node, pulled to a target.
class ParticlesMoveFixture : public ::testing::Test, public Testing::GameTestHost {
protected:
    ParticlesMoveFixture() : GameTestHost({.game = false, .name = "korvath-particlesmove-test"}, false) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        Engine::ParticleSettings settings;
        settings.playOnAwake = false;
        settings.duration = 0.1f;
        settings.maxParticles = 5;
        settings.lifetime = {5, 5};
        settings.startSpeed = {0, 0};
        // All five particles come at time 0 and fill the maximum, so no later particle joins
        // during a pull.
        settings.bursts = {{0, 5}};
        Engine::Node& node = App().WorldRoot().CreateChild("Coins");
        particles = &node.AddComponent<Engine::ParticleSystem>(settings);
        move = &node.AddComponent<ParticlesMove>(App().Services().Routines());
    }
    // With no particles the height reads as 0, so a missing burst fails the final check that
    // something has moved.
    [[nodiscard]] float FirstY() const { return particles->GetParticles().empty() ? 0 : particles->GetParticles()[0].position.y; }

    Engine::ParticleSystem* particles = nullptr;
    ParticlesMove* move = nullptr;
};

}  // namespace

TEST_F(ParticlesMoveFixture, PullsEveryParticleToTheTargetThenClearsAndCallsBackOnce) {
    int calls = 0;
    move->Play(0, {0, 3, 0}, false, [&] { ++calls; });
    EXPECT_EQ(particles->Settings().simulationSpace, Engine::SimulationSpace::World);
    // The cap of 120 frames is about 4 seconds, less than the particles' life of 5, so they cannot
    // vanish merely by age before the callback.
    for (int i = 0; i < 120 && calls == 0; ++i) Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(particles->ParticleCount(), 0);
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(move->IsCompletion());
}

TEST_F(ParticlesMoveFixture, TheDelayHoldsThePullAndANegativeOneCountsAsNone) {
    struct Case {
        float delay;
        int stillFrames;  // frames after the first step during which nothing moves (0.3 s ≈ 9 frames, counted from the play)
    };
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0.3f, 7}}) {
        // The cases share one component, so particles already pulled up by the previous case must
        // go first.
        particles->Clear();
        move->Play(c.delay, {0, 3, 0}, false, {});
        Frames(2);  // the burst, then the first step
        // With a delay of 0.3 the height is read after frames 2 to 8 and must be 0; after frame 10
        // it must have grown.
        for (int i = 0; i < c.stillFrames; ++i) {
            EXPECT_FLOAT_EQ(FirstY(), 0) << "delay " << c.delay << " frame " << i;
            Frames(1);
        }
        Frames(1);
        EXPECT_GT(FirstY(), 0) << "delay " << c.delay;
    }
}
