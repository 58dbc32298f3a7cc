// A guard's own rules, watched on the third guard of a real run (the one the
// mode does not judge yet) while the hero crouches at the start: the patrol
// between its limits with a 2 s turn at each end, one question mark per turn,
// a patrol of no reach, and a section cleared while its guard turns.
#include "StealthRunFixture.h"

#include <algorithm>
#include <cmath>

namespace Korvath {
namespace {

class GuardRules : public Testing::StealthRun {
protected:
    // The hero hides where he starts, so no guard ever meets him.
    void EnterAndStayHidden() {
        Enter();
        PressHide();
        Frames(1);
    }
    static AssEnemy& Watched() { return *Guard(2); }
};

TEST_F(GuardRules, AGuardWalksToEachLimitStandsTwoSecondsToTurnAndWalksBack) {
    EnterAndStayHidden();
    AssEnemy& guard = Watched();
    ASSERT_NE(guard.AssData(), nullptr);
    EXPECT_FLOAT_EQ(guard.RightLimit() - guard.LeftLimit(), guard.LParam() + guard.RParam());
    EXPECT_GT(guard.LParam(), 0);
    EXPECT_TRUE(guard.ToLeft());
    EXPECT_GT(guard.CachedNode().LocalScale().x, 0) << "facing left is the art's own way";
    // Left at one unit a second until the limit.
    const float start = guard.X();
    Seconds(1);
    EXPECT_NEAR(start - guard.X(), 1.0f, 0.05f);
    ASSERT_TRUE(FramesUntil([&] { return guard.Turning(); }, 200));
    EXPECT_TRUE(guard.ToLeft());
    EXPECT_NEAR(guard.X(), guard.LeftLimit(), 0.04f);
    EXPECT_FALSE(guard.CachedAnimation()->GetBool("Move"));
    // Stands for the turn, then faces and walks the other way.
    const float turnedAt = guard.X();
    int standing = 0;
    while (guard.Turning()) {
        Frames(1);
        ++standing;
        EXPECT_FLOAT_EQ(guard.X(), turnedAt);
    }
    EXPECT_NEAR(standing * Engine::Application::FrameSeconds, AssEnemy::TurnSeconds, 0.05);
    EXPECT_FALSE(guard.ToLeft());
    EXPECT_LT(guard.CachedNode().LocalScale().x, 0);
    EXPECT_TRUE(guard.CachedAnimation()->GetBool("Move"));
    ASSERT_TRUE(FramesUntil([&] { return guard.Turning(); }, 400));
    EXPECT_NEAR(guard.X(), guard.RightLimit(), 0.04f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GuardRules, AQuestionMarkShowsOncePerTurn) {
    EnterAndStayHidden();
    AssEnemy& guard = Watched();
    guard.Turn();
    guard.FindHero(true);
    Frames(1);
    const Engine::Node* first = guard.QuestionObject();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->Position().y, guard.CachedNode().Position().y + 1.5f) << "over the guard's head";
    guard.FindHero(true);
    Frames(1);
    EXPECT_EQ(guard.QuestionObject(), first) << "a second mark in the same turn";
    EXPECT_TRUE(guard.PlayingFindAnim());
    // A new turn allows one again.
    Seconds(AssEnemy::TurnSeconds + 0.1f);
    guard.Turn();
    EXPECT_FALSE(guard.PlayingFindAnim());
    guard.FindHero(true);
    Frames(1);
    EXPECT_TRUE(guard.PlayingFindAnim());
    EXPECT_NE(guard.QuestionObject(), nullptr);
    // Seen: the exclamation mark replaces the question mark.
    guard.FindHero(false);
    Frames(1);
    EXPECT_EQ(guard.QuestionObject(), nullptr);
    EXPECT_NE(guard.ExclamationMark(), nullptr);
    // Marks are read, not mirrored, whichever way the guard faces.
    for (int facing = 0; facing < 2; ++facing) {
        Seconds(AssEnemy::TurnSeconds + 0.1f);
        EXPECT_GT(guard.ExclamationMark()->LossyScale().x, 0) << (guard.ToLeft() ? "facing left" : "facing right");
        guard.Turn();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GuardRules, AGuardWithNoReachTurnsOnTheSpotForever) {
    UseCourse(
        "#\tId\tLevel\tStage\tEnemy\tPatrol\tTemplate\n"
        "\t1\t1\t1\t0\t0,0\tAssassinateStart\n"
        "\t2\t1\t2\t5\t2.5,2.5\tAssassinateSection1\n"
        "\t3\t1\t3\t6\t3,3\tAssassinateSection2\n"
        "\t4\t1\t4\t7\t0,0\tAssassinateSection3\n");
    EnterAndStayHidden();
    AssEnemy& guard = Watched();
    const float spawn = guard.X();
    EXPECT_FLOAT_EQ(guard.LeftLimit(), spawn);
    EXPECT_FLOAT_EQ(guard.RightLimit(), spawn);
    int turns = 0;
    bool wasTurning = false;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        ASSERT_FLOAT_EQ(guard.X(), spawn);
        if (guard.Turning() && !wasTurning) ++turns;
        wasTurning = guard.Turning();
    }
    // Ten seconds: a turn starts as soon as the last one ends.
    EXPECT_GE(turns, 4);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GuardRules, APatrolThatIsNotTwoNumbersIsReportedAndTheGuardKeepsToItsSpot) {
    UseCourse(
        "#\tId\tLevel\tStage\tEnemy\tPatrol\tTemplate\n"
        "\t1\t1\t1\t0\t0,0\tAssassinateStart\n"
        "\t2\t1\t2\t5\t2.5,2.5\tAssassinateSection1\n"
        "\t3\t1\t3\t6\t3,3\tAssassinateSection2\n"
        "\t4\t1\t4\t7\tfar\tAssassinateSection3\n");
    EnterAndStayHidden();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("Assassinate row 4: Patrol 'far'"), std::string::npos) << errors.front();
    EXPECT_FLOAT_EQ(Watched().LeftLimit(), Watched().RightLimit());
    errors.clear();
}

TEST_F(GuardRules, ASectionClearedWhileItsGuardTurnsLetsTheTurnFinishAndTheGuardStand) {
    EnterAndStayHidden();
    AssEnemy& guard = Watched();
    Seconds(0.5f);
    guard.Turn();
    Frames(5);
    guard.SetAssData(nullptr);
    const float x = guard.X();
    ASSERT_TRUE(FramesUntil([&] { return !guard.Turning(); }, 90));
    EXPECT_FALSE(guard.ToLeft()) << "the turn finished";
    Seconds(2);
    EXPECT_FLOAT_EQ(guard.X(), x);
    EXPECT_FALSE(guard.Turning());
    EXPECT_FALSE(guard.ToLeft());
}

}  // namespace
}  // namespace Korvath
