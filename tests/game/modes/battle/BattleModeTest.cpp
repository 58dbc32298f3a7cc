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
#include "game/modes/battle/SlideHandForm.h"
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

class BattleModeTest : public ::testing::Test, public Testing::GameTestHost {
protected:
    BattleModeTest() : GameTestHost({.name = "korvath-battle"}, false) {}
    void SetUp() override {
        Engine::Random::Seed(11);
        ASSERT_NO_FATAL_FAILURE(Start());
        // The start-up chain the executable runs; the main procedure opens the session.
        Game().StartGame();
        ASSERT_TRUE(FramesUntil([] { return dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure()) != nullptr; }, 600));
        ASSERT_TRUE(FramesUntil([] { return School() != nullptr && School()->Ready() && GameController::Instance().SourceBarFormSerialId(); }));
        Frames(5);
    }
    void TearDown() override { Stop(); }

    static BusinessMode* School() { return dynamic_cast<BusinessMode*>(GameController::Instance().GameMode()); }
    static BattleScene* Scene() {
        const auto* mode = dynamic_cast<const BattleMode*>(GameController::Instance().GameMode());
        return mode != nullptr ? mode->Scene() : nullptr;
    }
    static std::vector<BattleRole*> Enemies() { return Scene()->GetBattleRoles(true); }
    static std::vector<BattleRole*> Trainees() { return Scene()->GetBattleRoles(false); }
    static bool IsOpen(UIFormId id) { return UIExtension::HasUIForm(GameEntry::UI(), id); }
    static bool AnyBattleScreen() {
        return IsOpen(UIFormId::CallForm) || IsOpen(UIFormId::SlideHandForm) || IsOpen(UIFormId::AttackForm) ||
               UIExtension::IsLoadingUIForm(GameEntry::UI(), UIFormId::CallForm) ||
               UIExtension::IsLoadingUIForm(GameEntry::UI(), UIFormId::SlideHandForm) ||
               UIExtension::IsLoadingUIForm(GameEntry::UI(), UIFormId::AttackForm);
    }
    static bool AnyMoving(const std::vector<BattleRole*>& roles) {
        return std::any_of(roles.begin(), roles.end(), [](const BattleRole* r) { return r->Moving(); });
    }
    static bool AnyAttacking(const std::vector<BattleRole*>& roles) {
        return std::any_of(roles.begin(), roles.end(), [](const BattleRole* r) { return r->Attacking(); });
    }
    static std::vector<float> Health(const std::vector<BattleRole*>& roles) {
        std::vector<float> health;
        for (const BattleRole* r : roles) health.push_back(r->HealthBar() != nullptr ? r->HealthBar()->Progress() : -1);
        return health;
    }
    static int BloodTexts() {
        return static_cast<int>(GameEntry::Entity().GetEntities("Assets/Game/Effect/EffectBloodText.template.json").size());
    }
    static float FacingOf(const BattleRole& role) { return role.CachedNode().LocalScale().x < 0 ? -1.0f : 1.0f; }
    static bool At(const BattleRole& role, const Engine::Node& point) {
        return Vector3::Distance(role.CachedNode().Position(), point.Position()) < 1e-3f;
    }

    template <typename F>
    bool FramesUntil(F&& condition, int limit = 300) {
        return GameTestHost::FramesUntil(std::forward<F>(condition), limit);
    }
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
        if (!FramesUntil([id] { return IsOpen(id); })) return nullptr;
        auto* form = dynamic_cast<TForm*>(UIExtension::GetUIForm(GameEntry::UI(), id));
        const Engine::TweenAnimation* frameIn = Engine::TweenAnimation::Find(form->GetNode(), "Frame_In");
        return FramesUntil([&] { return frameIn == nullptr || frameIn->IsComplete(); }) ? form : nullptr;
    }
    void EnterBattle() {
        TapBattleSwitch();
        ASSERT_TRUE(FramesUntil([] { return Scene() != nullptr && Scene()->Trainer() != nullptr; }));
    }
    // Presses the call button until every slot holds a trainee; each press shows its flash.
    void CallSquad() {
        auto* form = Opened<CallForm>(UIFormId::CallForm);
        ASSERT_NE(form, nullptr);
        const std::size_t slots = Scene()->Config()->LeftSpawnPostions.size();
        m_CallButton = ScreenPosition(form->BtnCall()->GetNode());
        for (std::size_t i = 0; i < slots; ++i) {
            TapAt(m_CallButton);
            ASSERT_EQ(Scene()->HolderRoleIds().size(), i + 1);
        }
    }

    // Where the call button was pressed last.
    Vector2 m_CallButton;
};

TEST_F(BattleModeTest, BothRoundsPlayStepByStepToTheWin) {
    EnterBattle();
    BattleScene& scene = *Scene();
    const BattleSceneConfig& config = *scene.Config();
    const std::size_t slots = config.LeftSpawnPostions.size();

    // The trainer walks in first; no enemy appears before he stands at his place.
    BattleTrainer& trainer = *scene.Trainer();
    EXPECT_TRUE(trainer.Moving());
    EXPECT_TRUE(Enemies().empty());
    ASSERT_TRUE(FramesUntil([&] { return !trainer.Moving(); }));
    EXPECT_EQ(trainer.CachedNode().LocalPosition(), config.EndPosition->LocalPosition()) << "stops exactly on his one target";
    EXPECT_FALSE(trainer.CachedAnimation()->GetBool("Move"));
    EXPECT_FALSE(IsOpen(UIFormId::CallForm)) << "calling waits for every enemy";
    ASSERT_TRUE(FramesUntil([&] { return scene.IsEnemyReady(); }));
    ASSERT_EQ(Enemies().size(), config.RightSpawnPostions.size());
    for (const BattleRole* enemy : Enemies()) {
        EXPECT_EQ(FacingOf(*enemy), 1) << "enemies face the trainees on the left";
        EXPECT_TRUE(At(*enemy, *config.RightSpawnPostions[static_cast<std::size_t>(enemy->Index())]));
    }

    // Round 1: each call shows its flash and a trainee in the next slot; a call past the last slot does nothing.
    CallSquad();
    TapAt(m_CallButton);
    EXPECT_EQ(scene.HolderRoleIds().size(), slots) << "a press with every slot taken adds nobody";
    EXPECT_FALSE(GameEntry::Entity().GetEntities("Assets/Game/Effect/EffectCall.template.json").empty()) << "the summoning flash";
    ASSERT_TRUE(FramesUntil([&] { return Trainees().size() == slots; }));
    ASSERT_TRUE(scene.IsRoleReady());
    for (const BattleRole* trainee : Trainees()) {
        EXPECT_EQ(FacingOf(*trainee), -1) << "trainees face the enemies on the right";
        EXPECT_TRUE(At(*trainee, *config.LeftSpawnPostions[static_cast<std::size_t>(trainee->Index())]));
    }
    ASSERT_TRUE(FramesUntil([] { return !IsOpen(UIFormId::CallForm); }, 5)) << "the call screen closes once the squad is full";
    scene.OnCall();
    EXPECT_EQ(scene.HolderRoleIds().size(), slots) << "a call with every slot taken adds nobody";

    ASSERT_TRUE(FramesUntil([&] { return AnyMoving(Enemies()); }, 5));
    EXPECT_FALSE(AnyAttacking(Enemies())) << "the enemies throw only once they stand";
    ASSERT_TRUE(FramesUntil([&] { return AnyAttacking(Enemies()); }));
    for (const BattleRole* enemy : Enemies()) EXPECT_TRUE(At(*enemy, *config.LeftAttackPositions[static_cast<std::size_t>(enemy->Index())]));
    EXPECT_EQ(BloodTexts(), 0) << "no damage before the darts have flown";
    ASSERT_TRUE(FramesUntil([] { return BloodTexts() > 0; }));
    EXPECT_FALSE(AnyAttacking(Enemies()));
    EXPECT_EQ(Health(Trainees()), std::vector<float>(slots, 1.0f)) << "a bar empties when its number has gone";
    ASSERT_TRUE(FramesUntil([&] { return Health(Trainees()) == std::vector<float>(slots, 0.0f); }));
    ASSERT_TRUE(FramesUntil([&] { return Trainees().empty(); })) << "the wiped-out squad vanishes";
    EXPECT_TRUE(scene.HolderRoleIds().empty());
    ASSERT_TRUE(FramesUntil([&] { return !AnyMoving(Enemies()); }));
    for (const BattleRole* enemy : Enemies()) {
        EXPECT_TRUE(At(*enemy, *config.RightSpawnPostions[static_cast<std::size_t>(enemy->Index())]));
        EXPECT_EQ(FacingOf(*enemy), 1) << "turned to face the left again";
    }

    // Round 2: the new squad takes the slots from 0 again.
    CallSquad();
    ASSERT_TRUE(FramesUntil([&] { return Trainees().size() == slots; }));
    std::vector<int> indexes;
    for (const BattleRole* trainee : Trainees()) indexes.push_back(trainee->Index());
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(FramesUntil([] { return IsOpen(UIFormId::SlideHandForm); }));
    for (const BattleRole* enemy : Enemies()) {
        EXPECT_TRUE(enemy->Paused());
        EXPECT_TRUE(enemy->Attacking());
    }
    const Engine::Node& arm = *Enemies().front()->CachedNode().Find("Rig/Body/ArmLeft");
    const Engine::Quaternion pose = arm.LocalRotation();
    Frames(90);
    EXPECT_TRUE(AnyAttacking(Enemies())) << "a frozen throw does not finish";
    EXPECT_EQ(arm.LocalRotation(), pose) << "and keeps its pose";
    EXPECT_FALSE(AnyAttacking(Trainees())) << "the squad defends only once the hint is dismissed";
    auto* hint = Opened<SlideHandForm>(UIFormId::SlideHandForm);
    ASSERT_NE(hint, nullptr);
    Tap(hint->BtnClose()->GetNode());
    ASSERT_TRUE(FramesUntil([] { return !IsOpen(UIFormId::SlideHandForm); }));
    ASSERT_TRUE(FramesUntil([&] { return AnyAttacking(Trainees()); }, 5));
    for (const BattleRole* enemy : Enemies()) EXPECT_FALSE(enemy->Paused());
    ASSERT_TRUE(FramesUntil([&] { return !AnyAttacking(Enemies()) && !AnyAttacking(Trainees()); }));
    ASSERT_TRUE(FramesUntil([&] { return AnyMoving(Enemies()); }, 5));
    EXPECT_FALSE(AnyMoving(Trainees())) << "the squad advances once the enemies are back";
    ASSERT_TRUE(FramesUntil([&] { return AnyMoving(Trainees()); }));
    EXPECT_FALSE(AnyMoving(Enemies()));
    EXPECT_FALSE(IsOpen(UIFormId::AttackForm));
    auto* attack = Opened<AttackForm>(UIFormId::AttackForm);
    ASSERT_NE(attack, nullptr);
    for (const BattleRole* trainee : Trainees()) EXPECT_TRUE(At(*trainee, *config.RightAttackPositions[static_cast<std::size_t>(trainee->Index())]));

    // The first press takes the enemies to half and keeps the screen; the second closes it and ends the fight.
    Tap(attack->BtnAttack()->GetNode());
    EXPECT_EQ(scene.AttackCount(), 1);
    ASSERT_TRUE(FramesUntil([&] { return Health(Enemies()) == std::vector<float>(slots, 0.5f); }));
    EXPECT_TRUE(IsOpen(UIFormId::AttackForm));
    ASSERT_TRUE(FramesUntil([] { return BloodTexts() == 0; }));
    Tap(attack->BtnAttack()->GetNode());
    EXPECT_EQ(scene.AttackCount(), 2);
    EXPECT_FALSE(IsOpen(UIFormId::AttackForm)) << "the second press closes the attack screen";
    ASSERT_TRUE(FramesUntil([&] { return Health(Enemies()) == std::vector<float>(slots, 0.0f); }));
    ASSERT_TRUE(FramesUntil([&] { return Enemies().empty(); }));
    ASSERT_TRUE(FramesUntil([&] { return scene.Over(); }));
    for (const BattleRole* trainee : Trainees()) {
        EXPECT_TRUE(At(*trainee, *config.LeftSpawnPostions[static_cast<std::size_t>(trainee->Index())]));
        EXPECT_EQ(FacingOf(*trainee), -1) << "back in the slot and facing right again";
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BattleModeTest, FightersDrawLowerInFrontAndTheirBarsFlipWithThem) {
    for (const auto& [y, order] : std::vector<std::pair<float, int>>{{1.25f, -12}, {-1.25f, 12}, {0.05f, 0}, {-3.99f, 39}})
        EXPECT_EQ(BattleRole::SortingOrderFor(y), order) << y;

    EnterBattle();
    ASSERT_TRUE(FramesUntil([] { return Scene()->IsEnemyReady() && Enemies().front()->HealthBar() != nullptr; }));
    BattleRole& enemy = *Enemies().front();
    const Engine::Node& bar = enemy.HealthBar()->CachedNode();
    const float facing = FacingOf(enemy);
    // The bar's world x scale keeps its sign: it always fills from the left.
    const auto barWorldSign = [&] { return enemy.CachedNode().LocalScale().x * bar.LocalScale().x > 0; };
    EXPECT_TRUE(barWorldSign());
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
    enum class When { Calling, HandHint, Attacking };
    for (const Way way : {Way::BackKey, Way::BattleSwitch}) {
        for (const When when : {When::Calling, When::HandHint, When::Attacking}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(way)) + "/" + std::to_string(static_cast<int>(when)));
            EnterBattle();
            ASSERT_NE(Opened<CallForm>(UIFormId::CallForm), nullptr);
            if (when != When::Calling) {
                CallSquad();
                ASSERT_TRUE(FramesUntil([&] { return Scene()->Round() == 2 && IsOpen(UIFormId::CallForm); }, 900));
                CallSquad();
                ASSERT_TRUE(FramesUntil([] { return IsOpen(UIFormId::SlideHandForm); }));
            }
            if (when == When::Attacking) {
                Tap(Opened<SlideHandForm>(UIFormId::SlideHandForm)->BtnClose()->GetNode());
                auto* attack = Opened<AttackForm>(UIFormId::AttackForm);
                ASSERT_NE(attack, nullptr);
                Tap(attack->BtnAttack()->GetNode());
                ASSERT_EQ(Scene()->AttackCount(), 1);
            }
            if (way == Way::BackKey) Back();
            else TapBattleSwitch();
            ASSERT_TRUE(FramesUntil([] { return School() != nullptr && School()->Ready(); }));
            EXPECT_FALSE(AnyBattleScreen());
            Frames(30);
            EXPECT_FALSE(AnyBattleScreen()) << "nothing of the fight opens over the school later";
        }
    }
    EnterBattle();
    BattleScene& scene = *Scene();
    EXPECT_TRUE(scene.Trainer()->Moving()) << "the trainer walks in again";
    EXPECT_EQ(scene.AttackCount(), 0);
    EXPECT_TRUE(scene.HolderRoleIds().empty());
    EXPECT_NE(Opened<CallForm>(UIFormId::CallForm), nullptr) << "the call screen opens again";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Korvath
