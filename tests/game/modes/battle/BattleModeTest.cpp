// The scripted battle played in the whole game: the start-up chain over the
// shipped assets, the real controller and resource bar, the battle scene and its
// screens, driven by taps and the back key. Each test follows what waits on
// what: a step may not happen before the one it waits for has ended.
#include "../../GameTestHost.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputEvent.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "game/entities/ProgressBar.h"
#include "game/entities/effects/BloodTextEffect.h"
#include "game/entities/effects/CallEffect.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/entry/GameEntry.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/modes/battle/AttackForm.h"
#include "game/modes/battle/BattleMode.h"
#include "game/modes/battle/BattleRole.h"
#include "game/modes/battle/BattleScene.h"
#include "game/modes/battle/BattleTrainer.h"
#include "game/modes/battle/CallForm.h"
#include "game/modes/ResultForm.h"
#include "game/modes/battle/DefendForm.h"
#include "game/school/BusinessMode.h"
#include "game/ui/SourceBarForm.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Korvath {
namespace {

using Engine::InputEventType;
using Engine::Vector2;
using Engine::Vector3;

// How the player answers each ring: in time, too early, or not at all.
enum class Answer { InTime, Early, None };

// Plays whole battles in a running game. SetUp brings each test to a ready school, and the helpers
// then follow the order of a fight: EnterBattle, CallSquad, one AnswerRing per wave, then the
// attack screen. The static lookups ask the controller afresh on each call, because the mode and
// its scene are replaced on entering, leaving and Retry. Enemies, Trainees and Projectiles use the
// scene unchecked, so they may be called only while a battle stands. Every wait has a frame limit,
// so a stuck step ends as a failed check and not as a hang.
class BattleModeTest : public ::testing::Test, public Testing::GameTestHost {
protected:
    BattleModeTest() : GameTestHost({.name = "korvath-battle"}, false) {}
    void SetUp() override {
        // Seeded before anything starts, so the start-up draws from the same random sequence as
        // the fight.
        Engine::Random::Seed(11);
        // An ASSERT that fails inside Start leaves only Start; this wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(Start());
        // The start-up chain the executable runs; the main procedure opens the session.
        Game().StartGame();
        ASSERT_TRUE(FramesUntil([] { return dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure()) != nullptr; }, 600));
        // The serial id of the resource bar must be there too, because TapBattleSwitch
        // dereferences it.
        ASSERT_TRUE(FramesUntil([] { return School() != nullptr && School()->Ready() && GameController::Instance().SourceBarFormSerialId(); }));
        Frames(5);
    }
    void TearDown() override { Stop(); }

    static BusinessMode* School() { return dynamic_cast<BusinessMode*>(GameController::Instance().GameMode()); }
    // Null whenever the current mode is not a battle, which is how the waits tell that the scene
    // has come.
    static BattleScene* Scene() {
        const auto* mode = dynamic_cast<const BattleMode*>(GameController::Instance().GameMode());
        return mode != nullptr ? mode->Scene() : nullptr;
    }
    static std::vector<BattleRole*> Enemies() { return Scene()->GetBattleRoles(true); }
    static std::vector<BattleRole*> Trainees() { return Scene()->GetBattleRoles(false); }
    static bool IsOpen(UIFormId id) { return UIExtension::HasUIForm(GameEntry::UI(), id); }
    // Screens still loading count as well: one of them would open over the school a moment after
    // the player has left.
    static bool AnyBattleScreen() {
        return IsOpen(UIFormId::CallForm) || IsOpen(UIFormId::DefendForm) || IsOpen(UIFormId::AttackForm) ||
               UIExtension::IsLoadingUIForm(GameEntry::UI(), UIFormId::CallForm) ||
               UIExtension::IsLoadingUIForm(GameEntry::UI(), UIFormId::DefendForm) ||
               UIExtension::IsLoadingUIForm(GameEntry::UI(), UIFormId::AttackForm);
    }
    static bool AnyMoving(const std::vector<BattleRole*>& roles) {
        return std::any_of(roles.begin(), roles.end(), [](const BattleRole* r) { return r->Moving(); });
    }
    static bool AnyAttacking(const std::vector<BattleRole*>& roles) {
        return std::any_of(roles.begin(), roles.end(), [](const BattleRole* r) { return r->Attacking(); });
    }
    // One value per role, in the order given. A role without a bar yields -1, so a comparison with
    // real progress values fails instead of reading a null bar.
    static std::vector<float> Health(const std::vector<BattleRole*>& roles) {
        std::vector<float> health;
        for (const BattleRole* r : roles) health.push_back(r->HealthBar() != nullptr ? r->HealthBar()->Progress() : -1);
        return health;
    }
    static int BloodTexts() {
        return static_cast<int>(GameEntry::Entity().GetEntities("Assets/Game/Effect/EffectBloodText.template.json").size());
    }
    // The facing is the sign of the local x scale, so the size of the scale does not matter.
    static float FacingOf(const BattleRole& role) { return role.CachedNode().LocalScale().x < 0 ? -1.0f : 1.0f; }
    static bool At(const BattleRole& role, const Engine::Node& point) {
        return Vector3::Distance(role.CachedNode().Position(), point.Position()) < 1e-3f;
    }

    // Hides the base version to give the limit a default of 300 frames. The call inside must name
    // GameTestHost, or it would call itself without end.
    template <typename F>
    bool FramesUntil(F&& condition, int limit = 300) {
        return GameTestHost::FramesUntil(std::forward<F>(condition), limit);
    }
    // Down and up are a frame apart, as with a real key.
    void Back() {
        Input({.type = InputEventType::KeyDown, .key = Engine::Key::Back});
        Frames();
        Input({.type = InputEventType::KeyUp, .key = Engine::Key::Back});
        Frames();
    }
    // The resource bar's battle switch: into the battle from the school, back out of it.
    void TapBattleSwitch() {
        auto* bar = dynamic_cast<SourceBarForm*>(GameEntry::UI().GetUIForm(*GameController::Instance().SourceBarFormSerialId()));
        ASSERT_NE(bar, nullptr);
        Tap(*bar->GetNode().Find("Switches/BtnSwitch"));
    }
    // Waits until the screen is open and has popped in, so that its buttons take taps.
    template <typename TForm>
    TForm* Opened(UIFormId id) {
        // Two waits of up to 300 frames each, first for the screen and then for its Frame_In
        // animation. A screen without that animation counts as ready, and null means that one of
        // the waits ran out.
        if (!FramesUntil([id] { return IsOpen(id); })) return nullptr;
        auto* form = dynamic_cast<TForm*>(UIExtension::GetUIForm(GameEntry::UI(), id));
        const Engine::TweenAnimation* frameIn = Engine::TweenAnimation::Find(form->GetNode(), "Frame_In");
        return FramesUntil([&] { return frameIn == nullptr || frameIn->IsComplete(); }) ? form : nullptr;
    }
    void EnterBattle() {
        TapBattleSwitch();
        // Returns as soon as the trainer exists, so he may still be walking in. The last test
        // relies on that.
        ASSERT_TRUE(FramesUntil([] { return Scene() != nullptr && Scene()->Trainer() != nullptr; }));
    }
    // Presses the call button until every slot holds a trainee; each press shows its flash.
    void CallSquad() {
        auto* form = Opened<CallForm>(UIFormId::CallForm);
        ASSERT_NE(form, nullptr);
        const std::size_t slots = Scene()->Config()->LeftSpawnPostions.size();
        // Kept in a member so that a test can press the same spot again once the squad is full.
        m_CallButton = ScreenPosition(form->BtnCall()->GetNode());
        for (std::size_t i = 0; i < slots; ++i) {
            TapAt(m_CallButton);
            // Each press must fill exactly one slot at once: after the first the count is 1, after
            // the third 3. A press that is lost or counted twice fails here and not later in the
            // fight.
            ASSERT_EQ(Scene()->HolderRoleIds().size(), i + 1);
        }
    }

    // One ring of the defence, answered as told: a tap as the ring meets its
    // circle, one well before, or none; false when no ring opened.
    bool AnswerRing(Answer answer) {
        if (!FramesUntil([] { return IsOpen(UIFormId::DefendForm); }, 600)) return false;
        EXPECT_TRUE(FramesUntil([] { return !Projectiles().empty(); }, 10)) << "the enemies' darts are drawn in flight";
        auto* ring = dynamic_cast<DefendForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::DefendForm));
        const Vector2 at = ScreenPosition(*ring->TapArea());
        // The counters run on over the waves, so the values before the answer are kept and only
        // the change is judged. With 1 blocked and 0 through, an early tap makes the sum 2 while
        // blocked stays 1: the wave is settled and was not blocked.
        const int blocked = Scene()->Blocked();
        const int through = Scene()->LetThrough();
        if (answer == Answer::InTime) {
            // Waits until no more than 0.05 is left before the ring closes. The early answer skips
            // this wait and taps as soon as the ring and its darts have been seen.
            if (!FramesUntil([ring] { return ring->Elapsed() >= DefendForm::CloseSeconds - 0.05f; }, 60)) return false;
            TapAt(at);
        } else if (answer == Answer::Early) {
            TapAt(at);
        }
        if (!FramesUntil([&] { return Scene()->Blocked() + Scene()->LetThrough() > blocked + through; }, 120)) return false;
        EXPECT_EQ(Scene()->Blocked() > blocked, answer == Answer::InTime);
        // Waits for the ring to close, otherwise the next call would find this one still open and
        // take it for the next wave.
        return FramesUntil([] { return !IsOpen(UIFormId::DefendForm); }, 60);
    }
    static ResultForm* Result() { return dynamic_cast<ResultForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::ResultForm)); }
    static std::vector<Engine::Node*> Projectiles() {
        std::vector<Engine::Node*> shots;
        // Looks only at direct children of the scene node and picks them by name. The pointers are
        // good only for the moment, so callers just ask whether the list is empty.
        for (const auto& child : Scene()->CachedNode().Children())
            if (child->Name().find("P_Battle") != std::string::npos) shots.push_back(child.get());
        return shots;
    }

    // Where the call button was pressed last.
    Vector2 m_CallButton;
};

// How the player answers each ring: in time, too early, or not at all.

TEST_F(BattleModeTest, TheDefenceIsATimedTapAndASquadThatLosesEveryTraineeLoses) {
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        bool won;
        int standing;
    };
    // Each throw that gets through costs one trainee of three: one early tap leaves 2 and still
    // wins, three unanswered rings leave 0 and lose.
    const Case cases[] = {
        {"every throw blocked", {Answer::InTime, Answer::InTime, Answer::InTime}, true, 3},
        {"one early tap", {Answer::InTime, Answer::Early, Answer::InTime}, true, 2},
        {"nothing pressed", {Answer::None, Answer::None, Answer::None}, false, 0},
    };
    // The cases share one session. Each ends with Back to the school, because the next EnterBattle
    // taps the same switch that would also lead out of a battle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBattle();
        // These references belong to this fight only. After Retry the code goes through Scene()
        // again.
        BattleScene& scene = *Scene();
        const BattleSceneConfig& config = *scene.Config();
        ASSERT_TRUE(FramesUntil([&] { return !scene.Trainer()->Moving(); }));
        ASSERT_TRUE(FramesUntil([&] { return scene.IsEnemyReady(); }));
        // Counted only after the enemies are ready, since before that some may not have been
        // placed yet.
        ASSERT_EQ(Enemies().size(), config.RightSpawnPostions.size());
        CallSquad();
        TapAt(m_CallButton);
        EXPECT_EQ(scene.HolderRoleIds().size(), config.LeftSpawnPostions.size()) << "a press with every slot taken adds nobody";
        for (std::size_t wave = 0; wave < c.answers.size(); ++wave) {
            ASSERT_TRUE(AnswerRing(c.answers[wave])) << "wave " << wave + 1 << ": no ring";
            if (c.answers[wave] != Answer::InTime) {
                // The throw got through: a trainee falls, then is gone; nobody vanishes standing.
                ASSERT_TRUE(FramesUntil([&] {
                    const auto squad = Trainees();
                    return std::any_of(squad.begin(), squad.end(), [](const BattleRole* t) { return t->Falling(); });
                }, 60));
            }
        }
        if (c.won) {
            auto* attack = Opened<AttackForm>(UIFormId::AttackForm);
            ASSERT_NE(attack, nullptr) << "the squad still standing advances";
            // The attack screen may open only when the advance has ended, so every trainee must
            // already stand on the position that matches its index.
            for (const BattleRole* trainee : Trainees()) EXPECT_TRUE(At(*trainee, *config.RightAttackPositions[static_cast<std::size_t>(trainee->Index())]));
            Tap(attack->BtnAttack()->GetNode());
            EXPECT_TRUE(FramesUntil([] { return !Projectiles().empty(); }, 30)) << "fireballs are drawn in flight";
            // Waits for the count and for the squad to finish its attack, so that the second press
            // does not fall into the first volley.
            ASSERT_TRUE(FramesUntil([&] { return scene.AttackCount() == 1 && !AnyAttacking(Trainees()); }, 120));
            // One attack takes half the health of all three enemies, also when only two trainees
            // are left. The comparison is exact, which works because 0.5 has an exact float value.
            ASSERT_TRUE(FramesUntil([&] { return Health(Enemies()) == std::vector<float>(3, 0.5f); }, 200));
            Tap(attack->BtnAttack()->GetNode());
            ASSERT_TRUE(FramesUntil([&] {
                const auto enemies = Enemies();
                return std::all_of(enemies.begin(), enemies.end(), [](const BattleRole* e) { return e->Falling(); });
            }, 300))
                << "the beaten enemies fall instead of vanishing";
        }
        // The outcome is empty while the fight runs, so has_value marks its end and the value
        // itself says who won.
        ASSERT_TRUE(FramesUntil([&] { return scene.Outcome().has_value(); }, 900));
        EXPECT_EQ(*scene.Outcome(), c.won);
        EXPECT_EQ(scene.Standing(), c.standing);
        ASSERT_TRUE(FramesUntil([] { return Result() != nullptr; }, 60));
        EXPECT_EQ(Result()->Result().won, c.won);
        // Retry: a fresh fight from the trainer's entrance.
        ASSERT_TRUE(FramesUntil([] { return Result()->RetryButton()->ActiveInHierarchy(); }));
        Frames(20);
        Tap(*Result()->RetryButton());
        // The old scene has a trainer as well, so the closed panel is the part that shows the new
        // fight has begun. Empty slots and no outcome then prove that nothing was carried over.
        ASSERT_TRUE(FramesUntil([] { return Scene() != nullptr && Scene()->Trainer() != nullptr && Result() == nullptr; }));
        EXPECT_TRUE(Scene()->HolderRoleIds().empty());
        EXPECT_FALSE(Scene()->Outcome().has_value());
        Back();
        ASSERT_TRUE(FramesUntil(SchoolStands));
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BattleModeTest, FightersDrawLowerInFrontAndTheirBarsFlipWithThem) {
    // The pairs fit -10 times y cut toward zero: 1.25 gives -12.5 and so -12, -3.99 gives 39.9 and
    // so 39, and 0.05 gives 0. A lower y gets a higher order.
    for (const auto& [y, order] : std::vector<std::pair<float, int>>{{1.25f, -12}, {-1.25f, 12}, {0.05f, 0}, {-3.99f, 39}})
        EXPECT_EQ(BattleRole::SortingOrderFor(y), order) << y;

    EnterBattle();
    // The order of the two checks matters: the first enemy is looked at only once the enemies are
    // ready. The bar is awaited separately because it may come later than its fighter.
    ASSERT_TRUE(FramesUntil([] { return Scene()->IsEnemyReady() && Enemies().front()->HealthBar() != nullptr; }));
    BattleRole& enemy = *Enemies().front();
    const Engine::Node& bar = enemy.HealthBar()->CachedNode();
    const float facing = FacingOf(enemy);
    // The bar's world x scale keeps its sign: it always fills from the left.
    const auto barWorldSign = [&] { return enemy.CachedNode().LocalScale().x * bar.LocalScale().x > 0; };
    EXPECT_TRUE(barWorldSign());
    // Turning changes the sign of the fighter's x scale, and the bar has to change its own sign
    // with it: -1 times -1 is positive again, so the product stays above 0.
    enemy.Turn();
    EXPECT_EQ(FacingOf(enemy), -facing);
    EXPECT_TRUE(barWorldSign());
    enemy.Turn();
    EXPECT_EQ(FacingOf(enemy), facing) << "turning twice restores the first facing";
    EXPECT_TRUE(barWorldSign());
}

// Where the player leaves from, and how: every way out leaves no battle screen
// over the school, and the next visit starts from the trainer's entrance.
TEST_F(BattleModeTest, LeavingMidRoundClosesTheScreensAndTheNextVisitStartsAfresh) {
    enum class Way { BackKey, BattleSwitch };
    enum class When { Calling, Defending, Attacking };
    // Two ways out at three moments make six visits in one session, so anything left behind by one
    // visit would meet the next.
    for (const Way way : {Way::BackKey, Way::BattleSwitch}) {
        for (const When when : {When::Calling, When::Defending, When::Attacking}) {
            // The trace shows the enum values as numbers: 1/2 is the battle switch used while
            // attacking.
            SCOPED_TRACE(std::to_string(static_cast<int>(way)) + "/" + std::to_string(static_cast<int>(when)));
            EnterBattle();
            ASSERT_NE(Opened<CallForm>(UIFormId::CallForm), nullptr);
            // The moments build on each other. Calling leaves with nobody called, Defending leaves
            // with the first ring open and unanswered, and Attacking goes on from that same ring.
            if (when != When::Calling) {
                CallSquad();
                ASSERT_TRUE(FramesUntil([] { return IsOpen(UIFormId::DefendForm); }, 600));
            }
            if (when == When::Attacking) {
                for (int wave = 0; wave < BattleScene::Waves; ++wave) ASSERT_TRUE(AnswerRing(Answer::InTime));
                auto* attack = Opened<AttackForm>(UIFormId::AttackForm);
                ASSERT_NE(attack, nullptr);
                Tap(attack->BtnAttack()->GetNode());
                // The attack is counted right after the tap, so the player leaves while it is
                // still under way.
                ASSERT_EQ(Scene()->AttackCount(), 1);
            }
            if (way == Way::BackKey) Back();
            else TapBattleSwitch();
            ASSERT_TRUE(FramesUntil([] { return School() != nullptr && School()->Ready(); }));
            EXPECT_FALSE(AnyBattleScreen());
            // Gives anything the fight had still scheduled 30 frames to appear before the second
            // check.
            Frames(30);
            EXPECT_FALSE(AnyBattleScreen()) << "nothing of the fight opens over the school later";
        }
    }
    EnterBattle();
    BattleScene& scene = *Scene();
    // Must be checked before the call screen is awaited below: that wait runs frames, in which the
    // trainer could reach his place and stop.
    EXPECT_TRUE(scene.Trainer()->Moving()) << "the trainer walks in again";
    EXPECT_EQ(scene.AttackCount(), 0);
    EXPECT_TRUE(scene.HolderRoleIds().empty());
    EXPECT_NE(Opened<CallForm>(UIFormId::CallForm), nullptr) << "the call screen opens again";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Korvath
