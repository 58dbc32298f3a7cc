/*
 * Shows and animates one pooled fighter. OnShow dresses it, attaches it to its parent entity and
 * asks for a health bar; OnHide clears the state a fight left behind. In between, the scene drives
 * it with moves and with StartAttack, StartDefense and StartFall, which run as routines on the
 * fighter's own host. The scene follows them by polling Moving, Attacking and Falling, so these
 * must hold for as long as the action lasts.
 */
#include "game/modes/battle/BattleRole.h"

#include "game/entities/ProgressBar.h"
#include "game/agents/RoleConfigs.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/util/Utilities.h"

#include <cmath>

namespace Korvath {

ProgressBar* BattleRole::HealthBar() const { return m_ProgressBar.Get(); }

void BattleRole::ShowBattleRole(std::shared_ptr<BattleRoleData> data) {
    if (!data || data->Role == nullptr) {
        Engine::Log::Warning("Data is invalid.");
        return;
    }
    const std::string asset = data->Role->Template();
    EntityExtension::ShowNamedEntity<BattleRole>(GameEntry::Entity(), std::string(Constant::Configs::TraineesGroup), 80,
                                                 std::move(data), asset);
}

// The fraction is dropped: y 1.25 gives -12 and y -0.37 gives 3, so the lower fighter gets the
// higher order.
int BattleRole::SortingOrderFor(float y) { return -static_cast<int>(std::trunc(y * 10)); }

void BattleRole::OnInit(const std::any& userData) {
    AIEntity::OnInit(userData);
    m_RoleConfigs = CachedNode().GetComponent<RoleConfigs>();
    m_SortingGroup = CachedNode().GetComponent<Engine::SortingGroup>();
    m_Routines = &CachedNode().AddComponent<Engine::RoutineHost>(GameEntry::Engine().Routines());
    // The clips call these at the release and the push; the fight needs nothing there.
    if (Engine::Animator* animator = CachedAnimation()) {
        animator->AddEventHandler("AnimationEventDart", [](const Engine::AnimationEvent&) {});
        animator->AddEventHandler("FireHit", [](const Engine::AnimationEvent&) {});
    }
}

void BattleRole::OnShow(const std::any& userData) {
    AIEntity::OnShow(userData);
    m_Data = EntityData<BattleRoleData>();
    if (!m_Data) return;
    SetName(Utilities::Text::Format("BattleRole [{0}]", Id()));
    // A pooled fighter that fell last time stands up straight.
    m_Falling = false;
    CachedNode().SetLocalEulerZ(0);
    if (m_RoleConfigs != nullptr && m_Data->Role != nullptr) m_RoleConfigs->ChangeImages(*m_Data->Role);
    // Attached before it is placed, because position and scale are local to the parent. The
    // sorting order reads the world y, so it comes after both.
    GameEntry::Entity().AttachEntity(Id(), m_Data->ParentEntityId, m_Data->ParentTransformPath);
    CachedNode().SetLocalPosition(m_Data->Position);
    CachedNode().SetLocalScale(m_Data->Scale);
    UpdateSortingOrder();
    // The bar's id is fixed before the bar exists, so OnAttached can tell it from other children
    // when it arrives.
    m_ProgressBar.Set(EntityExtension::GenerateSerialId());
    auto bar = std::make_shared<ProgressBarData>(m_ProgressBar.Id(), Id(), 1.0f);
    bar->Position = HealthBarPosition;
    bar->Scale = HealthBarScale;
    ProgressBar::ShowProgressBar(std::move(bar));
}

void BattleRole::OnHide(bool isShutdown, const std::any& userData) {
    AIEntity::OnHide(isShutdown, userData);
    m_Routines->StopAll();
    // Stopping the host cuts a routine off before it lowers this flag itself; without this line a
    // pooled fighter would come back still attacking.
    m_Attacking = false;
    // A pooled fighter comes back unfrozen and standing, whatever it was doing.
    if (Engine::Animator* animator = CachedAnimation()) {
        animator->SetEnabled(true);
        animator->SetController(animator->Controller());
    }
    // From here on IsEnemy is false and Index is -1, and the scene's Roles() skips the fighter.
    m_Data.reset();
}

void BattleRole::OnUpdate(float elapsed, float realElapsed) {
    // Sampled before the base update as well as after it, so the frame in which a walk starts or
    // ends still refreshes the order.
    const bool walking = Moving();
    AIEntity::OnUpdate(elapsed, realElapsed);
    if (walking || Moving()) UpdateSortingOrder();
}

void BattleRole::UpdateSortingOrder() const {
    if (m_SortingGroup != nullptr) m_SortingGroup->SetOrderInLayer(SortingOrderFor(CachedNode().Position().y));
}

void BattleRole::OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) {
    AIEntity::OnAttached(child, parentPath, userData);
    if (child.Id() == m_ProgressBar.Id()) FaceHealthBar();
}

void BattleRole::OnDetached(Framework::EntityLogic& child, const std::any& userData) {
    AIEntity::OnDetached(child, userData);
    if (child.Id() == m_ProgressBar.Id()) m_ProgressBar.Reset();
}

void BattleRole::MoveWithoutPathFinding(float speed, int targetIndex, std::span<const Engine::Vector3> targets) {
    AIEntity::MoveWithoutPathFinding(speed, targetIndex, targets);
    SetBool("Move", true);
    SetFloat("Speed", 1);
}

void BattleRole::OnTargetReached() {
    AIEntity::OnTargetReached();
    SetBool("Move", false);
}

void BattleRole::LookAt(int direction) {
    AIEntity::LookAt(direction);
    FaceHealthBar();
}

void BattleRole::FaceHealthBar() const {
    // Mirrored once more under a mirrored fighter, the bar fills from the left.
    const ProgressBar* health = m_ProgressBar.Get();
    if (health == nullptr) return;
    Engine::Node& bar = health->CachedNode();
    Engine::Vector3 scale = bar.LocalScale();
    // The absolute value comes first, so repeated calls do not flip the bar back. Under a fighter
    // with x scale -1, a bar of 0.9 becomes -0.9 and the two signs cancel.
    scale.x = std::abs(scale.x) * (CachedNode().LocalScale().x < 0 ? -1.0f : 1.0f);
    bar.SetLocalScale(scale);
}

void BattleRole::Turn() { LookAt(CachedNode().LocalScale().x < 0 ? +1 : -1); }

void BattleRole::Pause() const {
    if (Engine::Animator* animator = CachedAnimation()) animator->SetEnabled(false);
}

void BattleRole::Resume() const {
    if (Engine::Animator* animator = CachedAnimation()) animator->SetEnabled(true);
}

bool BattleRole::Paused() const {
    const Engine::Animator* animator = CachedAnimation();
    return animator != nullptr && !animator->IsEnabled();
}

void BattleRole::UpdateProgress(float progress) const {
    if (ProgressBar* bar = m_ProgressBar.Get()) bar->UpdateProgress(progress);
}

void BattleRole::StartAttack(int level) { m_Routines->StartRoutine(AttackCor(level)); }

void BattleRole::StartDefense() { m_Routines->StartRoutine(DefenseCor()); }

void BattleRole::StartFall() {
    if (m_Falling) return;
    // Stays up until the next OnShow: a second knock is ignored, and the scene stops counting this
    // fighter as standing at once.
    m_Falling = true;
    m_Routines->StartRoutine(FallCor());
}

Engine::Routine BattleRole::FallCor() {
    Engine::Node& node = CachedNode();
    // Away from where it faces: a fighter facing right falls back to the left.
    const float to = node.LocalScale().x < 0 ? 90.0f : -90.0f;
    const Engine::Vector3 from = node.LocalPosition();
    for (float t = 0; t < FallSeconds; t += GameEntry::App().Loop().Clock().DeltaTime()) {
        const float k = t / FallSeconds;
        // Squared, so the fall starts slowly and speeds up: halfway through, k is 0.5, the angle
        // is 22.5 degrees and the drop 0.125.
        node.SetLocalEulerZ(to * k * k);
        node.SetLocalPosition({from.x, from.y - 0.25f * k, from.z});
        co_await Engine::NextFrame{};
    }
    // The loop ends before k is seen to reach 1, so the final angle is set outright.
    node.SetLocalEulerZ(to);
    co_await Engine::WaitForSeconds{LieSeconds};
    // Hiding leads to OnHide, which stops the host this routine runs on, so nothing may depend on
    // code after this.
    GameEntry::Entity().HideEntity(Id());
}

Engine::Routine BattleRole::AttackCor(int level) {
    // Raised before the first wait, since the scene starts the attack and then polls Attacking
    // until it drops.
    m_Attacking = true;
    SetFloat("Level", static_cast<float>(level));
    const bool enemy = IsEnemy();
    const std::string_view parameter = enemy ? "TrainDart" : "TrainFireball";
    SetBool(parameter, true);
    auto done = WaitForAnimationCompleted(enemy ? "Dart" : "Fireball");
    co_await std::move(done);
    SetBool(parameter, false);
    m_Attacking = false;
}

Engine::Routine BattleRole::DefenseCor() {
    // Shares the attack's flag, so the scene can wait for a defence with the same
    // UntilNotAttacking.
    m_Attacking = true;
    if (IsEnemy()) {
        SetBool("Hit", true);
        auto done = WaitForAnimationCompleted("Hit");
        co_await std::move(done);
        SetBool("Hit", false);
    } else {
        SetFloat("Level", 1);
        SetBool("TrainDouble", true);
        auto done = WaitForAnimationCompleted("Double");
        co_await std::move(done);
        SetBool("TrainDouble", false);
    }
    m_Attacking = false;
}

void BattleRole::SetBool(std::string_view name, bool value) const {
    if (Engine::Animator* animator = CachedAnimation()) animator->SetBool(name, value);
}

void BattleRole::SetFloat(std::string_view name, float value) const {
    if (Engine::Animator* animator = CachedAnimation()) animator->SetFloat(name, value);
}

}  // namespace Korvath
