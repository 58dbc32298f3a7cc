// The tower duel as a player meets it: thrown darts, kills, jumps, losses,
// the right button's jump and the way back to the school.
#include "TowerDuelFixture.h"

#include "game/camera/BICamera.h"
#include "game/data/DRTower.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/modes/tower/Dart.h"
#include "game/modes/tower/SplinePath.h"
#include "game/ui/UIExtension.h"

#include "engine/spline/Spline.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvath {
namespace {

using Testing::TowerDuelFixture;
using Engine::Vector3;

// Adds nothing to the fixture but a short name for the tests. SetUp runs anew for each test, with
// the random seed at 3 and the school open, so a test has to call EnterDuel itself before it
// touches the mode.
class TowerDuel : public TowerDuelFixture {};

// Floors count from 0 at the bottom; dir is 1 for the left tower and -1 for the right one. The
// result is dereferenced at once, so the floor must exist: GetTowerLevelTop gives null past the
// top storey.
Vector3 EndOf(int index, int dir) { return GameController::Instance().Mode<ClimbTowerMode>()->Scene()->GetTowerLevelTop(index, dir)->PositionEnd()->Position(); }

// Reads the label the player sees rather than the mode's own count, so a counter that stopped
// following the kills would show up here. The duel's form has to be open.
std::string CounterText() {
    const auto* form = GameController::Instance().Mode<ClimbTowerMode>()->Form();
    const Engine::Node* text = form->GetNode().Find("Counter/TxtHitTimes");
    return text->GetComponent<Engine::Text>()->GetText();
}

TEST_F(TowerDuel, AScriptedPerfectRunWinsWithTheCounterAndTheProgressBar) {
    EnterDuel();
    const int total = Mode()->TotalEnemyCount();
    ASSERT_EQ(total, 10) << "the shipped row: five storeys a side, one kill each";
    // Each round waits for the aim to come within 0.8 units of the middle of the enemy's body,
    // taps, then runs up to 120 frames for the kill.
    for (int kill = 1; kill <= total; ++kill) {
        ASSERT_TRUE(ThrowAtEnemy()) << "kill " << kill << ": the aim line never swung onto the enemy";
        ASSERT_TRUE(UntilKills(kill)) << "kill " << kill << ": the dart missed";
        // UntilKills also returns true when the duel ends, so a loss after two kills would get
        // past the check above for kill 3. The exact count rules that out.
        ASSERT_EQ(Mode()->DeadCount(), kill);
        if (kill == 3) {
            EXPECT_EQ(CounterText(), "Kills x3");
        }
        // The wait stops at the frame that shows the new count, so the shake is read before
        // further frames could let it run out.
        EXPECT_NE(GameEntry::MoveCamera()->ShakePriority(), 0) << "each kill shakes the camera";
    }
    EXPECT_FALSE(Mode()->Playing());
    EXPECT_EQ(CounterText(), "Kills x10");
    const auto* progress = Mode()->Form()->GetNode().Find("Progress/ImgProgress")->GetComponent<Engine::Image>();
    EXPECT_FLOAT_EQ(progress->FillAmount(), 1);
    // The duel stops playing some frames before the panel opens, so the panel is waited for and
    // not expected at once.
    ASSERT_TRUE(FramesUntil([] { return Result() != nullptr; }, 120));
    EXPECT_TRUE(Result()->Result().won);
    // The message is built only when the check fails, so front() is not called on an empty list.
    // The list holds log lines of level Error and above since SetUp.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TowerDuel, AMissLetsTheEnemyThrowBackAndThePlayerLoses) {
    EnterDuel();
    // More than 1.8 units off the middle of the body, against the 0.8 that counts as on target, so
    // the dart passes clear.
    ASSERT_TRUE(ThrowWide());
    ASSERT_TRUE(FramesUntil([] { return !Mode()->Playing(); }, 150)) << "the return dart ends the duel";
    EXPECT_EQ(Mode()->DeadCount(), 0);
    // The mode drops its player id as soon as he is hit, well before the panel opens; the tests
    // use 0 as the sign that he is down.
    EXPECT_EQ(Mode()->PlayerEntityId(), 0);
    EXPECT_EQ(Result(), nullptr) << "the panel waits for the fall";
    ASSERT_TRUE(FramesUntil([] { return Result() != nullptr; }, 120));
    EXPECT_FALSE(Result()->Result().won);
}

// Kill k's enemy stands on floor k / 2 of the faced tower for even k, of the
// other tower for odd k; after kill d the player lands where the last enemy stood.
TEST_F(TowerDuel, EnemiesClimbFloorByFloorAndThePlayerJumpsOntoTheirFloors) {
    EnterDuel();
    // PlayerTowords is the side of the tower he faces: -1 for the right one, 1 for the left.
    const int first = Mode()->PlayerTowords();
    ASSERT_EQ(first, -1) << "Direction 0: the player faces the right tower";
    for (int k = 0; k <= 4; ++k) {
        SCOPED_TRACE("enemy " + std::to_string(k));
        // Ready means the enemy is at its spot and the player is not in a jump, so both positions
        // are at rest when they are compared.
        ASSERT_TRUE(FramesUntil([] { return EnemyReady(); }, 300));
        // With first = -1, enemy 3 is on the left tower (1) at floor 3 / 2 = 1, and the player
        // stands on the right tower at floor (3 - 1) / 2 = 1, where enemy 2 was.
        const int tower = k % 2 == 0 ? first : -first;
        const Vector3 enemyAt = TheEnemy()->CachedNode().Position(), end = EndOf(k / 2, tower);
        EXPECT_NEAR(enemyAt.x, end.x, Enemy::ArriveDistance);
        EXPECT_NEAR(enemyAt.y, end.y, 0.3f);
        if (k > 0) {
            // The player stands where enemy k - 1 stood.
            const Vector3 playerAt = ThePlayer()->CachedNode().Position(), landed = EndOf((k - 1) / 2, -tower);
            EXPECT_NEAR(playerAt.x, landed.x, 0.05f);
            EXPECT_NEAR(playerAt.y, landed.y, 0.3f);
            EXPECT_EQ(ThePlayer()->CachedNode().LocalScale().x > 0, tower > 0) << "he faces the enemy's tower (art faces left)";
        }
        ASSERT_TRUE(ThrowAtEnemy());
        // The kill makes the player jump and brings the next enemy, which sets up the next round.
        // Five kills of ten leave the duel running at the end.
        ASSERT_TRUE(UntilKills(k + 1));
    }
}

// The shipped table has to go before one of the same type is made, and both steps come before
// EnterDuel, which builds the towers from the row.
TEST_F(TowerDuel, WithDirectionOneThePlayerStartsOnTheRightFacingTheLeftTower) {
    (void)GameEntry::DataTable().DestroyDataTable<DRTower>();
    std::string error;
    // The first list is the left tower with two storeys, the second the right tower with three.
    // The second number of a pair is the enemies on that storey: 1 + 1 on the left and 1 + 1 + 0
    // on the right give the total of 4 below.
    ASSERT_TRUE(GameEntry::DataTable().CreateDataTable<DRTower>().ParseText("\t1\t2.4,1;2.6,1\t2.6,1;2.4,1;2.5,0\t1\t30,5\t6,0.45\n", "Tower", error))
        << error;
    EnterDuel();
    EXPECT_EQ(Mode()->PlayerTowords(), 1);
    EXPECT_EQ(Mode()->TotalEnemyCount(), 4);
    const Vector3 start = Scene().Configs()->PlayerPositions[1]->Position();
    EXPECT_NEAR(ThePlayer()->CachedNode().Position().x, start.x, 0.05f);
    EXPECT_GT(ThePlayer()->CachedNode().LocalScale().x, 0) << "facing the left tower (art faces left)";
    EXPECT_NEAR(TheEnemy()->CachedNode().Position().x, EndOf(0, 1).x, Enemy::ArriveDistance) << "the first enemy on the left tower";
    // Index 2 is the third storey: the right tower has one, though it holds no enemy, while the
    // left tower ends at index 1.
    ASSERT_NE(Scene().GetTowerLevelTop(2, -1), nullptr) << "the right tower stands three storeys high";
    EXPECT_EQ(Scene().GetTowerLevelTop(2, 1), nullptr);
}

TEST_F(TowerDuel, ADartNeverHurtsItsThrowerButKillsTheOther) {
    EnterDuel();
    Player& player = *ThePlayer();
    // Puts a dart straight at a point under a chosen owner's id, so neither the aim line nor a
    // throw from the hand has a part in the result.
    const auto dartAt = [](int owner, const Vector3& at) {
        auto data = std::make_shared<WeaponData>(EntityExtension::GenerateSerialId(), Constant::Entity::Dart, owner, 1, Vector3{0, 0.01f, 0});
        data->Position = at;
        data->Scale = {1.5f, 1.5f, 0};
        Dart::ShowDart(std::move(data));
    };
    const Vector3 chest = player.CachedNode().Position() + Vector3{0, 1.2f, 0};
    // Ten frames inside his own body give the hit time to register if the owner were not looked
    // at.
    dartAt(player.Id(), chest);
    Frames(10);
    EXPECT_EQ(player.Health(), 1);
    EXPECT_TRUE(Mode()->Playing());
    // Same point, same data, another owner: the owner's id alone makes the difference. His health
    // is 1, so one hit ends the duel.
    dartAt(TheEnemy()->Id(), chest);
    ASSERT_TRUE(FramesUntil([] { return !Mode()->Playing(); }, 30));
    EXPECT_LE(player.Health(), 0);
}

TEST_F(TowerDuel, AKilledBodyStaysShownUntilItLandsOnTheGround) {
    EnterDuel();
    // A real hit knocks the enemy off; it falls through its culled floor to the ground and is hidden there.
    const int first = Mode()->EnemyEntityId();
    // The id is taken before the throw because the mode's enemy id moves on to the next enemy
    // after a kill.
    ASSERT_TRUE(ThrowAtEnemy());
    ASSERT_TRUE(UntilKills(1));
    EXPECT_TRUE(GameEntry::Entity().HasEntity(first)) << "still falling";
    EXPECT_TRUE(FramesUntil([first] { return !GameEntry::Entity().HasEntity(first); }, 240)) << "hidden on the ground";

    // Zero health without a knock, on a floor that still holds enemies: the balcony is no ground.
    ASSERT_TRUE(FramesUntil([] { return EnemyReady(); }, 300));
    const int second = Mode()->EnemyEntityId();
    // Taken before the death, while the player still faces this enemy's tower; his next jump turns
    // him round and the same call would give the other tower.
    TowerLevelTop& floor = *Scene().GetTowerLevelTop(0, Mode()->PlayerTowords());
    TheEnemy()->ApplyDamage(0, 1);
    Frames(1);
    ASSERT_EQ(Mode()->DeadCount(), 2) << "the death counts at once";
    // A kill takes the enemy layer out of the floor's mask. Putting it back makes the balcony hold
    // the body again, otherwise it would drop to the ground and be hidden there.
    floor.RestoreLayerEnemies();
    // Sixty frames are two seconds, time enough for a landing on the balcony to be mistaken for
    // one on the ground.
    Frames(60);
    EXPECT_TRUE(GameEntry::Entity().HasEntity(second)) << "a dead body on a floor stays";
}

TEST_F(TowerDuel, AKillCullsTheEnemyLayerOnItsFloorsUntilTheNextEnemyComes) {
    EnterDuel();
    // Layer ids are turned into bits so they can be tested against a floor's collider mask, where
    // a cleared bit lets that layer fall through.
    const int enemies = Engine::PhysicsLayers::Bit(Constant::Layer::EnemyLayerId());
    const int roles = Engine::PhysicsLayers::Bit(Constant::Layer::RoleLayerId());
    const int tower = Mode()->PlayerTowords();
    TowerLevelTop& floor0 = *Scene().GetTowerLevelTop(0, tower);
    TowerLevelTop& floor1 = *Scene().GetTowerLevelTop(1, tower);
    ASSERT_TRUE(ThrowAtEnemy());
    // Checked at the frame of the kill, because the floor above gets its enemy layer back once an
    // enemy is to stand on it.
    ASSERT_TRUE(UntilKills(1));
    EXPECT_EQ(floor0.ColliderMask() & enemies, 0u) << "the knocked enemy falls through its floor";
    EXPECT_EQ(floor1.ColliderMask() & enemies, 0u) << "and through the one above";
    EXPECT_NE(floor0.ColliderMask() & roles, 0u) << "the player still lands there";
    // Kill 2 stands on floor 0 of the other tower; kill 3 brings the enemy back to floor 1 here.
    ASSERT_TRUE(ThrowAtEnemy());
    ASSERT_TRUE(UntilKills(2));
    ASSERT_TRUE(FramesUntil([] { return EnemyReady(); }, 300));
    EXPECT_NE(floor1.ColliderMask() & enemies, 0u) << "restored for the enemy who stands on it";
    // Restoring is done floor by floor: the bottom floor has no more enemies to hold and stays
    // open to falling bodies.
    EXPECT_EQ(floor0.ColliderMask() & enemies, 0u);
    // The kill has already cleared the enemy bit here. Clearing the role bit as well means the
    // full mask expected after leaving proves that both come back.
    floor0.CullLayerRoles();
    EXPECT_EQ(floor0.ColliderMask() & roles, 0u);
    GameController::Instance().EnterBusinessMode();
    EXPECT_EQ(floor0.ColliderMask(), Engine::AllLayers) << "a hidden floor has both layers back";
}

TEST_F(TowerDuel, WithoutASplineTheJumpIsInstant) {
    EnterDuel();
    SplinePath* path = Scene().JumpPath();
    ASSERT_NE(path, nullptr);
    // Only the curve goes; the path's node stays in the scene, so the jump finds a path with
    // nothing to follow.
    path->GetNode().RemoveComponent(*path->GetNode().GetComponent<Engine::Spline>());
    Player& player = *ThePlayer();
    // With Direction 0 he starts on the left tower, so this is a jump across to the right one, and
    // the 1 passed to JumpTo turns him back towards the left.
    const Vector3 target = EndOf(0, -1);
    player.JumpTo(target, 1);
    const float height = player.Collider()->Size().y * 1.5f;
    // No frame has run since JumpTo, so the place, the turn and the aim must all be set inside the
    // call itself. He is put a scaled collider height above the floor.
    EXPECT_NEAR(player.CachedNode().Position().x, target.x, 1e-4f);
    EXPECT_NEAR(player.CachedNode().Position().y, target.y + height, 1e-4f);
    EXPECT_GT(player.CachedNode().LocalScale().x, 0) << "he turned to face the left tower";
    EXPECT_TRUE(player.Aiming());
    EXPECT_FALSE(player.Jumping());
}

// A dart that ends without a death gives the player his aim back.
TEST_F(TowerDuel, ADartThatEndsWithoutADeathReArmsTheAim) {
    EnterDuel();
    Player& player = *ThePlayer();
    // The aim is switched off by hand, so when it comes back it is the end of the dart that did
    // it.
    player.ActiveAimLine(false);
    TheEnemy()->Attack({0, 1, 0});  // the return dart flies up and out of the view
    ASSERT_TRUE(FramesUntil([&player] { return player.Aiming(); }, 150)) << "a return dart that missed";
    EXPECT_TRUE(Mode()->Playing());

    // The next dart hits the previous enemy's falling body.
    ASSERT_TRUE(ThrowAtEnemy());
    ASSERT_TRUE(UntilKills(1));
    // After a kill the falling body and the next enemy can exist together. The body is the one
    // whose id is not the mode's current enemy; 0 means none was found.
    const int falling = [] {
        for (auto* e : GameEntry::Entity().GetEntities("Assets/Game/Entities/RoleEnemy.template.json"))
            if (e->Id() != Mode()->EnemyEntityId()) return e->Id();
        return 0;
    }();
    ASSERT_NE(falling, 0);
    // The kill gives him a jump and a new aim of its own. That has to be over before the aim is
    // switched off again, or it would pass for the dart's doing.
    ASSERT_TRUE(FramesUntil([] { return ThePlayer()->Aiming() && !ThePlayer()->Jumping(); }, 150));
    auto& body = static_cast<Enemy&>(*GameEntry::Entity().GetEntity(falling));
    player.ActiveAimLine(false);
    auto data = std::make_shared<WeaponData>(EntityExtension::GenerateSerialId(), Constant::Entity::Dart, player.Id(), 1, Vector3{0, 0.01f, 0});
    data->Position = body.CachedNode().Position() + Vector3{0, 0.7f, 0};
    Dart::ShowDart(std::move(data));
    ASSERT_TRUE(FramesUntil([&player] { return player.Aiming(); }, 30)) << "a dart into a body already down";
    // The second hit on the same body must not count as another kill.
    EXPECT_EQ(Mode()->DeadCount(), 1);
}

// A right click once put the player on the enemy's own spot, where every later
// dart missed: no win, no loss, for ever. Released builds ignore it; a debug
// build counts the enemy as beaten, and the duel goes on to a win.
TEST_F(TowerDuel, ARightClickDoesNothingInAReleaseBuildAndInADebugBuildTheDuelIsStillWon) {
    // Both cases share one running game. The release pass goes back to the school at its end, so
    // the debug pass enters a new duel.
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug build" : "release build");
        EnterDuel();
        Mode()->SetDebugJump(debug);
        const Vector3 before = ThePlayer()->CachedNode().Position();
        const int enemy = Mode()->EnemyEntityId();
        Enqueue({.type = Engine::InputEventType::SecondaryDown, .position = SceneTap});
        Frames(1);
        Enqueue({.type = Engine::InputEventType::SecondaryUp, .position = SceneTap});
        // One second at 30 frames a second, enough for a jump to show in his position if the click
        // had started one.
        Frames(30);
        if (!debug) {
            EXPECT_EQ(Mode()->DeadCount(), 0);
            EXPECT_EQ(Mode()->EnemyEntityId(), enemy);
            EXPECT_NEAR(ThePlayer()->CachedNode().Position().x, before.x, 0.01f) << "no jump";
            Back();
            // The next round calls EnterDuel, which has to start from the school and not from a
            // duel that is still closing.
            ASSERT_TRUE(FramesUntil([] { return GameController::Instance().CurrentMode() == GameModeKind::Business; }, 60));
            continue;
        }
        EXPECT_EQ(Mode()->DeadCount(), 1);
        const int total = Mode()->TotalEnemyCount();
        // Starts at 2 because the right click itself was counted as the first kill.
        for (int kill = 2; kill <= total; ++kill) {
            ASSERT_TRUE(ThrowAtEnemy()) << "kill " << kill << ": no enemy to aim at after the jump";
            ASSERT_TRUE(UntilKills(kill)) << "kill " << kill << ": the dart missed";
        }
        EXPECT_FALSE(Mode()->Playing());
        ASSERT_TRUE(FramesUntil([] { return Result() != nullptr; }, 120));
        EXPECT_TRUE(Result()->Result().won);
    }
}

// The table is checked when it loads; should a floor still be missing, the duel
// ends as a win instead of looking up nothing.
TEST_F(TowerDuel, ATowerThatRunsOutOfFloorsEndsTheDuelAsAWin) {
    EnterDuel();
    ASSERT_TRUE(ThrowAtEnemy());
    ASSERT_TRUE(UntilKills(1));
    // Takes out a bottom floor that the duel still needs after its first kill, as if the table had
    // left it out.
    GameEntry::Entity().HideEntity(Scene().GetTowerLevelTop(0, Mode()->PlayerTowords())->Id());
    ASSERT_TRUE(FramesUntil([] { return !Mode()->Playing(); }, 60));
    ASSERT_TRUE(FramesUntil([] { return Result() != nullptr; }, 120));
    // One kill of ten cannot win by count, so the win comes from the missing floor.
    EXPECT_TRUE(Result()->Result().won);
    EXPECT_EQ(Mode()->EnemyEntityId(), 0) << "no enemy comes for a floor that is not there";
}

// An enemy kept waiting throws first: a player who never throws loses, and the
// panel comes only once his body has fallen.
TEST_F(TowerDuel, APlayerWhoNeverThrowsIsHitFirstAndTheLosePanelFollowsTheFall) {
    EnterDuel();
    const float patience = Mode()->CurrentLevel()->Patience(0);
    // The limit is the first enemy's patience plus three seconds for the throw and the flight, at
    // 30 frames a second: a patience of 6 would give (6 + 3) * 30 = 270 frames.
    ASSERT_TRUE(FramesUntil([] { return Mode()->PlayerEntityId() == 0; }, static_cast<int>((patience + 3) * 30)))
        << "the enemy never threw";
    EXPECT_EQ(Result(), nullptr) << "not while the player falls";
    // The panel is due when the fall time is over; five frames are added to spare.
    ASSERT_TRUE(FramesUntil([] { return Result() != nullptr; }, static_cast<int>(ClimbTowerMode::FallSeconds * 30) + 5));
    EXPECT_FALSE(Result()->Result().won);
    EXPECT_EQ(Result()->Result().lineValue, 0);
}

// Each enemy is harder than the last: the aim swings faster, the patience shrinks.
TEST_F(TowerDuel, TheAimSwingsFasterEnemyByEnemyAsTheTowerRowSays) {
    EnterDuel();
    const DRTower& row = *Mode()->CurrentLevel();
    EXPECT_TRUE(Mode()->Form()->HintShown()) << "a first visit's hint";
    for (int kill = 0; kill < 4; ++kill) {
        ASSERT_TRUE(FramesUntil([] { return EnemyReady(); }, 300));
        // SwingSpeed takes the number of kills so far, so the first enemy is 0. It is read once
        // the enemy is ready, when the speed for this enemy is in force.
        EXPECT_FLOAT_EQ(ThePlayer()->RotateSpeed(), row.SwingSpeed(kill)) << "enemy " << kill + 1;
        ASSERT_TRUE(ThrowAtEnemy()) << "kill " << kill + 1;
        EXPECT_FALSE(Mode()->Form()->HintShown()) << "gone with the first throw";
        ASSERT_TRUE(UntilKills(kill + 1)) << "kill " << kill + 1;
    }
    // Index 9 is the tenth and last enemy. Comparing the two ends covers the row beyond the four
    // kills played above.
    EXPECT_GT(row.SwingSpeed(9), row.SwingSpeed(0));
    EXPECT_LT(row.Patience(9), row.Patience(0));
}

TEST_F(TowerDuel, TheBackKeyReturnsToTheSchoolAtAnyMoment) {
    EnterDuel();
    EXPECT_FALSE(GameController::Instance().SourceBarFormSerialId()) << "the duel has no resource bar";
    Back();
    Frames(5);
    EXPECT_EQ(GameController::Instance().CurrentMode(), GameModeKind::Business);
    EXPECT_FALSE(UIExtension::HasUIForm(GameEntry::UI(), UIFormId::TowerForm));
    // The duel's entities must leave with it, or a player from the last visit would still be there
    // on the next.
    EXPECT_TRUE(GameEntry::Entity().GetEntities("Assets/Game/Entities/RolePlayer.template.json").empty());
    EXPECT_FALSE(GameEntry::MoveCamera()->DisableGesture()) << "the school pans again";
    // The school's bar opens some frames after the mode changes, so it is waited for.
    EXPECT_TRUE(FramesUntil([] { return GameController::Instance().SourceBarFormSerialId().has_value(); }));
}

// Needs no running game: both functions are static and work on plain numbers.
TEST(TowerSceneLayout, StoreysStackFromTheBaseAndTheCameraAreaGrowsToTheTallerTower) {
    const std::vector<TowerLevelInfo> left{{2, 1}, {3, 1}}, right{{2.5f, 1}};
    const auto storeys = TowerScene::PlaceStoreys(left, {-3, -7, 0.5f}, 1);
    ASSERT_EQ(storeys.size(), 2u);
    EXPECT_EQ(storeys[0].bottom, (Vector3{-3, -7, 0.5f}));
    // A storey's top lies 0.58 below its full height: -7 + 2 - 0.58 = -5.58.
    EXPECT_EQ(storeys[0].top, (Vector3{-3, -7 + 2 - 0.58f, 0.5f}));
    // The next storey starts 1.55 above the full height of the one below: -7 + 2 + 1.55 = -3.45.
    // Its own top is then -3.45 + 3 - 0.58 = -1.03.
    EXPECT_EQ(storeys[1].bottom, (Vector3{-3, -7 + 2 + 1.55f, 0.5f}));
    EXPECT_NEAR(storeys[1].top.y, -7 + 2 + 1.55f + 3 - 0.58f, 1e-5f);
    EXPECT_EQ(TowerScene::PlaceStoreys(right, {3, -7, 0}, -1)[0].scale, (Vector3{-1, 1, 1})) << "the right tower is mirrored";

    // The first two cases swap the towers and expect the same 5 + 3.1 + 6.6 = 14.7. In the third
    // the left tower sums to 6 over three storeys and the right to 7 over one, so the right is
    // picked and its single storey counts: 7 + 1.55 + 6.6 = 15.15.
    struct Case {
        std::vector<TowerLevelInfo> left, right;
        float height;  // of the grown area
    };
    // h = tallest height sum + its storeys × 1.55 + (half height 9.6 - |base y| 7 + 4)
    const Case cases[] = {
        {left, right, 5 + 2 * 1.55f + 6.6f},
        {right, left, 5 + 2 * 1.55f + 6.6f},
        {{{2, 1}, {2, 1}, {2, 1}}, {{7, 1}}, 7 + 1 * 1.55f + 6.6f},  // the taller by height, not by storeys
    };
    // A height of 19.2 around y = 0 gives the half height of 9.6 in the formula and the bottom
    // edge at -9.6. The centre's x is off zero so that a lost offset would be noticed.
    const Bounds boundary = Bounds::FromCenterSize({0.5f, 0, 0}, {10.8f, 19.2f, 0});
    for (const Case& c : cases) {
        const Bounds grown = TowerScene::GrowBoundary(boundary, c.left, c.right, -7);
        EXPECT_NEAR(grown.Size().y, c.height, 1e-4f);
        // The bottom edge is held and the top moves, so the centre's y shifts with the height
        // while x and the width stay as they were.
        EXPECT_NEAR(grown.Min().y, -9.6f, 1e-4f) << "the bottom stays";
        EXPECT_FLOAT_EQ(grown.Size().x, 10.8f);
        EXPECT_FLOAT_EQ(grown.center.x, 0.5f);
    }
}

}  // namespace
}  // namespace Korvath
