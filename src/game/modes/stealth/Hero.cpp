/*
 * Moves the hero frame by frame in OnUpdate, while two routines time the strike and the capture.
 * OnUpdate deals with a dash first, then a pending strike, then walking and hiding, and an earlier
 * one holds back those after it. The animator's flags are set here and its current state is read
 * back, so walking and striking follow the animation. Both routines share m_Callback and empty it
 * before calling what it held.
 */
#include "game/modes/stealth/Hero.h"

#include "engine/particles/ParticleSystem.h"
#include "game/camera/BICamera.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/session/SoundExtension.h"
#include "game/modes/stealth/StealthSounds.h"
#include "game/util/Utilities.h"

namespace Korvath {

void Hero::OnShow(const std::any& userData) {
    Trainer::OnShow(userData);
    SetName(Utilities::Text::Format("Hero [{0}]", Id()));
    Rebind();
    // Refuses a fog load left from an earlier show; the load started below takes the new token.
    m_Props.Renew();
    m_InMask = false;
    m_HideHeld = false;
    // Mirrored: the art faces left and the hero walks right.
    CachedNode().SetLocalScale({-RoleScale, RoleScale, 1});
    m_AttackDistance = -1;
    m_Attacking = false;
    m_Callback = nullptr;
    m_StepTimer = 0;
    SetFloat("Speed", 1);
    m_StartLeft = StartSeconds;
    SetBool("Move", false);
    StealthProp::Load(m_Props, CachedNode(), AssetUtility::GetEffectAssets("P_Fog"), [this](Engine::Node& fog) {
        fog.SetLocalScale({RoleScale, RoleScale, 1});
        fog.SetLocalPosition({0, 0.35f, 0});
        m_PFog = fog.Handle();
    });
}

void Hero::OnHide(bool isShutdown, const std::any& userData) {
    Trainer::OnHide(isShutdown, userData);
    // From here on a fog load still under way places nothing; the next line removes fog already
    // placed.
    m_Props.Renew();
    StealthProp::Destroy(m_PFog);
    m_Callback = nullptr;
}

void Hero::OnUpdate(float elapsed, float realElapsed) {
    Trainer::OnUpdate(elapsed, realElapsed);
    // The last step is not shortened, so a dash can overshoot: with 1.0 to go and 0.02 s frames
    // each step is 0.3, and four steps cover 1.2.
    if (m_AttackDistance > 0.01f) {
        const float step = elapsed * DashSpeed;
        MoveRight(step);
        m_AttackDistance -= step;
        return;
    }
    m_AttackDistance = -1;
    // The dash can be over before the strike lands; he then stands still until AttackCo finishes.
    if (m_Attacking) return;
    // If the opening wait runs out while he hides, Move is left alone here and LeaveHide sets it
    // later.
    if (m_StartLeft > 0 && (m_StartLeft -= elapsed) <= 0 && !m_InMask) SetBool("Move", true);
    if (!m_InMask && InMovingAnimation()) {
        MoveRight(elapsed * WalkSpeed);
        m_StepTimer += elapsed;
        if (m_StepTimer >= StepSeconds) {
            // The remainder is kept so the footsteps hold their rhythm: 0.18 leaves 0.01 rather
            // than 0.
            m_StepTimer -= StepSeconds;
            SoundExtension::PlaySound(StealthSounds::Step, Id());
        }
    }
    // Acts only when the button and the hero's state differ, so the fog plays once per hide and
    // not on every frame.
    if (m_HideHeld && !m_InMask) {
        m_InMask = true;
        SetBool("Move", false);
        SetBool("Double", true);
        PlayFog();
    } else if (!m_HideHeld && m_InMask) {
        LeaveHide();
    }
}

void Hero::LeaveHide() {
    m_InMask = false;
    SetBool("Double", false);
    SetFloat("Speed", 1);
    // Let go during the opening wait, he keeps standing, and OnUpdate starts the walk when the
    // wait ends.
    SetBool("Move", m_StartLeft <= 0);
}

void Hero::MoveRight(float step) {
    Engine::Node& node = CachedNode();
    Engine::Vector3 position = node.Position();
    position.x += step;
    node.SetPosition(position);
    // The camera is tested before it moves, so it can stop a little past the limit: at 32.3 a step
    // of 0.3 takes it to 32.6.
    if (BICamera* camera = GameEntry::MoveCamera(); camera != nullptr && camera->GetPosition().x < CameraStopX)
        camera->AddPosX(step);
}

void Hero::PlayFog() const {
    if (const Engine::Node* fog = m_PFog.Get())
        if (auto* particles = fog->GetComponentInChildren<Engine::ParticleSystem>()) particles->Play();
}

bool Hero::InMovingAnimation() const {
    const Engine::Animator* animator = CachedAnimation();
    return animator != nullptr && animator->IsName("Move");
}

void Hero::Attack(std::function<void()> callback, float distance) {
    if (m_Attacking) return;
    // Done before the routine starts, because LeaveHide may set Move and AttackCo has to clear it.
    if (m_InMask) LeaveHide();
    m_Callback = std::move(callback);
    m_Attacking = true;
    m_AttackDistance = distance;
    Routines().StartRoutine(AttackCo());
}

Engine::Routine Hero::AttackCo() {
    SetBool("Move", false);
    SetBool("Attack", true);
    const Engine::Animator* animator = CachedAnimation();
    const double limit = GameEntry::App().Loop().Clock().Time() + StrikeLimit;
    // A named wait: a non-trivial temporary inside a co_await is freed twice by g++ 12.
    auto struck = Engine::WaitUntil{[animator, limit] {
        return animator == nullptr || (animator->IsName("Attack") && !animator->IsInTransition()) ||
               GameEntry::App().Loop().Clock().Time() >= limit;
    }};
    co_await std::move(struck);
    SetBool("Attack", false);
    SoundExtension::PlaySound(StealthSounds::Strike, Id());
    // Taken first: the strike may start the next attack, which brings its own callback.
    if (auto callback = std::exchange(m_Callback, nullptr)) callback();
    // Dash distance still left is covered after this, since OnUpdate looks at it before
    // m_Attacking.
    m_Attacking = false;
    SetFloat("Speed", 1);
    SetBool("Move", true);
}

void Hero::KillHero(std::function<void()> callback) {
    m_Callback = std::move(callback);
    Routines().StartRoutine(KillHeroCo());
}

Engine::Routine Hero::KillHeroCo() {
    SetBool("Find", true);
    co_await Engine::WaitForSeconds{CaughtSeconds};
    SetBool("Find", false);
    // Taken before hiding, because OnHide clears m_Callback and the caller would never be told.
    auto callback = std::exchange(m_Callback, nullptr);
    GameEntry::Entity().HideEntity(Id());
    if (callback) callback();
}

void ShowAssHero(Framework::EntityManager& entities, std::shared_ptr<TrainerData> data) {
    EntityExtension::ShowRoleEntity<Hero>(entities, std::string(Constant::Configs::BackgroundGroup), 0, std::move(data));
}

}  // namespace Korvath
