/*
 * Moves a guard through its patrol, its turns, the marks above it and its death. Each frame
 * OnUpdate either counts down a turn or walks, and m_TurningFlag decides which. The scan, marks
 * and effects arrive through load callbacks that store node handles, so whatever reads a handle
 * must cope with an empty one. The stealth mode drives the rest from outside: FindHero for the
 * marks, SetDeadFlag and then StartDeath for the fall.
 */
#include "game/modes/stealth/AssEnemy.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TweenAnimation.h"
#include "game/data/DataTableExtension.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/util/Utilities.h"

#include <cmath>

namespace Korvath {
namespace {

// Null for a missing node as well as for a node without tweens, so the result can go straight into
// Restart, which skips null.
Engine::TweenAnimation* FirstTween(const Engine::Node* node) {
    if (node == nullptr) return nullptr;
    const auto tweens = Engine::TweenAnimation::AllOn(*node);
    return tweens.empty() ? nullptr : tweens.front();
}

void Restart(Engine::TweenAnimation* tween) {
    if (tween != nullptr) tween->Restart();
}

// Marks are read, not mirrored: they face the screen whichever way the guard looks.
void KeepUnmirrored(Engine::Node* mark) {
    // Without a parent there is nothing to mirror the mark.
    if (mark == nullptr || mark->Parent() == nullptr) return;
    Engine::Vector3 scale = mark->LocalScale();
    // The mark takes the sign of its parent's world scale, so the two signs cancel on screen:
    // under a parent at -1.5, a mark of 0.4 becomes -0.4 and shows at +0.6. Taking fabs first
    // makes the call repeatable; OnUpdate runs it every frame.
    scale.x = std::copysign(std::fabs(scale.x), mark->Parent()->LossyScale().x);
    mark->SetLocalScale(scale);
}

}  // namespace

void AssEnemy::OnShow(const std::any& userData) {
    // Cleared ahead of the base call, since clearing later would wipe the row and reach that
    // SetAssData stores during it.
    m_AssData = nullptr;
    m_LParam = m_RParam = 0;
    // The section hands over its row while the trainer's show attaches the guard.
    Trainer::OnShow(userData);
    SetName(Utilities::Text::Format("AssEnemy [{0}]", Id()));
    Rebind();
    m_Props.Renew();
    m_MarkLoads.Renew();
    // A positive x scale is the left-facing pose. OnUpdate flips flag and scale together, so both
    // must start matched here.
    m_ToLeft = true;
    m_TurningFlag = -1;
    CachedNode().SetLocalScale({RoleScale, RoleScale, 1});
    // Measured once, after attachment has placed the guard: a spawn x of 10 with a Patrol of "2,3"
    // gives limits of 8 and 13.
    const float x = X();
    m_LeftLimit = x - m_LParam;
    m_RightLimit = x + m_RParam;
    SetBool("Death", false);
    SetBool("Move", true);
    m_DeadFlag = false;
    m_PlayingFindAnim = false;
    Engine::Node& node = CachedNode();
    StealthProp::Load(m_Props, node, AssetUtility::GetEntityAsset("Scan"), [this](Engine::Node& scan) {
        m_WatchObject = scan.Handle();
        // When the sweep ends, the question mark plays its "Hide" tween. The mark is looked up at
        // that moment, because it may be gone by then.
        if (Engine::TweenAnimation* sweep = FirstTween(&scan))
            sweep->SetOnComplete([this] { Restart(QuestionObject() ? Engine::TweenAnimation::Find(*QuestionObject(), "Hide") : nullptr); });
    });
    StealthProp::Load(m_Props, node, AssetUtility::GetEffectAssets("P_Soul"), [this](Engine::Node& soul) { m_PSoul = soul.Handle(); });
    StealthProp::Load(m_Props, node, AssetUtility::GetEntityAsset("Role_Light"), [this](Engine::Node& light) {
        light.SetLocalScale({-RoleScale, RoleScale, 1});
        Engine::Vector3 position = light.LocalPosition();
        position.y = 0.25f;
        light.SetLocalPosition(position);
        m_SwordLight = light.Handle();
    });
}

void AssEnemy::OnHide(bool isShutdown, const std::any& userData) {
    Trainer::OnHide(isShutdown, userData);
    // Pending loads are dropped before the nodes are destroyed, so a late one cannot bring a prop
    // back on a hidden guard.
    m_Props.Renew();
    m_MarkLoads.Renew();
    HideChildren();
    StealthProp::Destroy(m_PSoul);
    StealthProp::Destroy(m_SwordLight);
    m_AssData = nullptr;
}

// Null clears only the row; the reach and the limits keep their values. The row is not owned and
// must outlive its use here.
void AssEnemy::SetAssData(const DRAssassinate* data) {
    m_AssData = data;
    if (data == nullptr) return;
    const auto pieces = DataTableExtension::SplitList(data->Patrol());
    const auto left = pieces.size() == 2 ? ColumnParse::Float(pieces[0]) : std::nullopt;
    const auto right = pieces.size() == 2 ? ColumnParse::Float(pieces[1]) : std::nullopt;
    if (!left || !right) {
        Engine::Log::Error("Assassinate row {0}: Patrol '{1}' is not two numbers; the guard stands.", data->Id(), data->Patrol());
        m_LParam = m_RParam = 0;
        return;
    }
    m_LParam = *left;
    m_RParam = *right;
}

void AssEnemy::OnUpdate(float elapsed, float realElapsed) {
    Trainer::OnUpdate(elapsed, realElapsed);
    KeepUnmirrored(QuestionObject());
    KeepUnmirrored(ExclamationMark());
    if (m_DeadFlag) return;
    // The facing changes only when the wait ends, so ToLeft still gives the old direction
    // throughout a turn.
    if (Turning()) {
        m_TurningFlag += elapsed;
        if (m_TurningFlag > TurnSeconds) {
            m_TurningFlag = -1;
            m_ToLeft = !m_ToLeft;
            const Engine::Vector3 scale = CachedNode().LocalScale();
            CachedNode().SetLocalScale({-scale.x, RoleScale, scale.z});
            SetBool("Move", true);
        }
        return;
    }
    if (m_AssData != nullptr) Patrol(elapsed);
}

// The last step may overshoot a limit by up to one frame's walk. That does no harm, as after the
// turn only the opposite limit is tested.
void AssEnemy::Patrol(float elapsed) {
    Engine::Node& node = CachedNode();
    Engine::Vector3 position = node.Position();
    if (m_ToLeft) {
        if (position.x > m_LeftLimit) position.x -= PatrolSpeed * elapsed;
        node.SetPosition(position);
        if (position.x <= m_LeftLimit) Turn();
    } else {
        if (position.x < m_RightLimit) position.x += PatrolSpeed * elapsed;
        node.SetPosition(position);
        if (position.x >= m_RightLimit) Turn();
    }
}

void AssEnemy::Turn() {
    // Just above the 0.001 that Turning() tests for; a plain 0 would read as not turning.
    m_TurningFlag = 0.01f;
    m_PlayingFindAnim = false;
    SetBool("Move", false);
}

// The true branch may be called every frame, as m_PlayingFindAnim lets it through once until Turn
// clears it. The false branch has no such latch, so the caller must call it once.
void AssEnemy::FindHero(bool heroInMask) {
    if (heroInMask) {
        if (m_PlayingFindAnim) return;
        m_PlayingFindAnim = true;
        m_MarkLoads.Renew();
        StealthProp::Destroy(m_QuestionObject);
        StealthProp::Load(m_MarkLoads, CachedNode(), AssetUtility::GetEntityAsset("Question"),
                          [this](Engine::Node& question) { ShowQuestion(question); });
        return;
    }
    m_MarkLoads.Renew();
    StealthProp::Destroy(m_ExclamationMark);
    StealthProp::Destroy(m_QuestionObject);
    StealthProp::Load(m_MarkLoads, CachedNode(), AssetUtility::GetEntityAsset("Exclamation"), [this](Engine::Node& mark) {
        m_ExclamationMark = mark.Handle();
        KeepUnmirrored(&mark);
        Restart(FirstTween(&mark));
    });
}

// Once "Show" ends, the scan sweep starts, and the end of that sweep hides the mark again.
void AssEnemy::ShowQuestion(Engine::Node& question) {
    m_QuestionObject = question.Handle();
    KeepUnmirrored(&question);
    Engine::TweenAnimation* show = Engine::TweenAnimation::Find(question, "Show");
    if (show == nullptr) return;
    show->SetOnComplete([this] { Restart(FirstTween(WatchObject())); });
    show->Restart();
}

void AssEnemy::StartDeath() { Routines().StartRoutine(DeadCo()); }

Engine::Routine AssEnemy::DeadCo() {
    SetBool("Death", true);
    if (const Engine::Node* light = m_SwordLight.Get())
        if (auto* player = light->GetComponent<Engine::AnimationPlayer>()) player->Play("Trainee_Light");
    if (const Engine::Node* soul = m_PSoul.Get())
        if (auto* particles = soul->GetComponentInChildren<Engine::ParticleSystem>()) particles->Play();
    HideChildren();
    // The light and soul effects play during this wait; hiding the entity leads to OnHide, which
    // destroys them.
    co_await Engine::WaitForSeconds{DeathSeconds};
    GameEntry::Entity().HideEntity(Id());
}

// Leaves out the soul and the sword light, because DeadCo calls this while both are still playing.
void AssEnemy::HideChildren() {
    StealthProp::Destroy(m_WatchObject);
    StealthProp::Destroy(m_QuestionObject);
    StealthProp::Destroy(m_ExclamationMark);
}

void ShowAssEnemy(Framework::EntityManager& entities, std::shared_ptr<TrainerData> data) {
    EntityExtension::ShowRoleEntity<AssEnemy>(entities, std::string(Constant::Configs::BackgroundGroup), 0, std::move(data));
}

}  // namespace Korvath
