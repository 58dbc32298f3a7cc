/*
 * Drives a path requester on a node through ticks of a real frame loop and checks when, and how
 * often, its listeners are answered. The fixture ties a service with an 11 by 11 grid to the loop
 * and collects the answers in a vector. A test calls StartPath, ticks the loop and then reads the
 * vector, so a check for an answer has to follow a Frame call.
 */
#include "engine/path/PathRequester.h"

#include "engine/core/FrameLoop.h"
#include "engine/path/PathService.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Korvath::Engine;

namespace {

struct PathRequesterFixture : ::testing::Test {
    PathRequesterFixture() {
        service.SetGraph(GridGraph({0, 0}, 11, 11, 1.0f));
        service.Install(loop);
        requester = &agent->AddComponent<PathRequester>(service);
        listener = requester->AddListener([this](const Path& p) { answers.push_back(p); });
    }
    void Frame() { loop.Tick(1.0 / 30); }

    // Members are destroyed in reverse order: the subscription goes before the agent that owns the
    // requester, and the agent before the service and the loop.
    FrameLoop loop;
    PathService service;
    std::unique_ptr<Node> agent = std::make_unique<Node>("Agent");
    PathRequester* requester = nullptr;
    Subscription listener;
    std::vector<Path> answers;
};

}  // namespace

TEST_F(PathRequesterFixture, AnswerArrivesOnTheNextFrameNotInsideTheRequest) {
    // The request is made from within the first tick, so an answer given in that same tick would
    // already show after the first Frame. The frame count keeps the second tick from asking again.
    const Subscription requesting = loop.Add(FramePhase::EntitiesAndForms, [this](float, float) {
        if (loop.Clock().FrameCount() == 1) requester->StartPath({-5, -5}, {5, 5});
    });
    Frame();
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(requester->IsDone());
    Frame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].error);
    EXPECT_EQ(answers[0].waypoints.front(), (Vector2{-5, -5}));
    EXPECT_EQ(answers[0].waypoints.back(), (Vector2{5, 5}));
    EXPECT_TRUE(requester->IsDone());
}

TEST_F(PathRequesterFixture, UnreachableAndOffGridAnswerWithTheErrorFlagLater) {
    // Blocks row 5 of 0 to 10, the middle one, so y = -4 and y = 4 lie on opposite sides with no
    // way round.
    for (int x = 0; x < 11; ++x) service.Graph().SetWalkable(x, 5, false);
    for (const Vector2 end : {Vector2{0, 4}, Vector2{500, 0}}) {
        answers.clear();
        requester->StartPath({0, -4}, end);
        EXPECT_TRUE(answers.empty());
        Frame();
        ASSERT_EQ(answers.size(), 1u) << end.x;
        EXPECT_TRUE(answers[0].error);
        EXPECT_TRUE(requester->IsDone());
    }
}

TEST_F(PathRequesterFixture, CancelledOrReplacedRequestsNeverAnswer) {
    requester->StartPath({-5, 0}, {5, 0});
    requester->Cancel();
    EXPECT_TRUE(requester->IsDone());
    Frame();
    EXPECT_TRUE(answers.empty());

    requester->StartPath({-5, 0}, {5, 0});
    requester->StartPath({-5, 0}, {0, 5});
    Frame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].waypoints.back(), (Vector2{0, 5}));

    // Hiding the character cancels too; a removed listener hears nothing.
    answers.clear();
    requester->StartPath({-5, 0}, {5, 0});
    agent->SetActive(false);
    Frame();
    agent->SetActive(true);
    listener.Reset();
    requester->StartPath({-5, 0}, {5, 0});
    Frame();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(requester->IsDone());
}

TEST_F(PathRequesterFixture, ListenerMayRequestAgainOrDestroyTheAgent) {
    int calls = 0;
    const Subscription again = requester->AddListener([this, &calls](const Path&) {
        // Without the count, each answer would start another request.
        if (++calls == 1) requester->StartPath({0, 0}, {1, 1});
    });
    requester->StartPath({-5, 0}, {5, 0});
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(requester->IsDone());  // the follow-up waits for the next frame
    Frame();
    EXPECT_EQ(calls, 2);

    const Subscription destroyer = requester->AddListener([this](const Path&) { agent.reset(); });
    requester->StartPath({-5, 0}, {5, 0});
    Frame();  // must not touch the destroyed requester
    EXPECT_EQ(agent, nullptr);
}
