/*
 * Runs the scripted fight as a chain of routines. The trainer's attaching starts EnemyEntranceCor;
 * once the enemies are in, OnUpdate launches FightCor, which calls the squad, plays the defence
 * waves and opens the attack screen. From there the presses drive the fight: OnAttack starts one
 * AttackCor per accepted press, and the last one decides the win. Screens talk to the scene
 * through events, which the handlers turn into flags and counters that the routines wait on.
 * Fighters are kept as ids and looked up afresh at each step, because they can be hidden during a
 * wait.
 */
#include "game/modes/battle/BattleScene.h"

#include "game/camera/BICamera.h"
#include "game/data/DRRole.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/effects/BloodTextEffect.h"
#include "game/entities/effects/CallEffect.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/AttackEventArgs.h"
#include "game/session/events/CallEventArgs.h"
#include "game/entities/EntityRef.h"
#include "game/entry/AssetUtility.h"
#include "game/modes/HintSeen.h"
#include "game/modes/battle/AttackForm.h"
#include "game/modes/battle/BattleSounds.h"
#include "game/modes/battle/DefendForm.h"
#include "game/session/SoundExtension.h"
#include "game/session/events/DefendEventArgs.h"
#include "game/modes/battle/BattleRole.h"
#include "game/modes/battle/BattleTrainer.h"
#include "game/ui/UIExtension.h"
#include "game/util/Utilities.h"

#include "framework/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvath {

void BattleScene::ShowBattleScene(std::shared_ptr<GameSceneData> data) {
    EntityExtension::ShowEntity<BattleScene>(GameEntry::Entity(), std::string(Constant::Configs::BackgroundGroup), 90,
                                             std::move(data));
}

void BattleScene::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_Config = CachedNode().GetComponent<BattleSceneConfig>();
    if (m_Config == nullptr) Engine::Log::Error("{0} has no BattleSceneConfig: the battle has no field.", AssetName());
    m_Routines = &CachedNode().AddComponent<Engine::RoutineHost>(GameEntry::Engine().Routines());
}

void BattleScene::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    SetName(Utilities::Text::Format("BattleScene [{0}]", Id()));
    // A pooled scene starts the fight from the trainer's entrance again.
    m_TrainerId = 0;
    m_HolderRoleIds.clear();
    m_Roles.clear();
    // These flags and counters are what the routines wait on, so a leftover from the last visit
    // would let a step through too early.
    m_IsEnemyReady = m_IsRoleReady = m_Fighting = m_Over = false;
    m_AttackCount = m_AttacksDone = m_Wave = m_Blocked = m_LetThrough = 0;
    m_DefendAnswer.reset();
    m_Outcome.reset();
    m_Props.Renew();
    // Read once per visit; the first defence ring shows the hint and DefendWaveCor then marks it
    // as seen.
    m_ShowHint = !HintSeen::Seen(HintSeen::Battle);
    m_EnemySpeed = 6;
    m_RoleSpeed = 4;
    // Without a config the scene stays idle: no events are heard and no entrance starts, as the
    // routines read m_Config without checking it.
    if (m_Config == nullptr) return;
    auto& events = GameEntry::Event();
    m_CallSubscription = events.Subscribe<CallEventArgs>([this] { OnCall(); });
    m_AttackSubscription = events.Subscribe<AttackEventArgs>([this](const AttackEventArgs& e) { OnAttack(e); });
    m_DefendSubscription = events.Subscribe<DefendEventArgs>([this](const DefendEventArgs& e) { OnDefend(e.Blocked); });
    if (BICamera* camera = GameEntry::MoveCamera()) {
        // Framed by the field's width, whatever the school's zoom and the screen's
        // shape: a taller phone sees more sky above the same field.
        const float size = m_Config->Boundary.Size().x / (2 * camera->Aspect());
        camera->DefaultOrthographicSize(m_Config->Boundary, size / camera->OrthographicSize().x);
        // The field is drawn as wide as this opening view: a pinch may come closer, not farther.
        camera->LimitZoomOut(size);
        camera->SetPosition({0, 0, camera->GetPosition().z});
    }
    // Without a trainer to wait for, the enemies come at once rather than never.
    if (ShowBattleTrainer() == 0) m_Routines->StartRoutine(EnemyEntranceCor());
}

void BattleScene::OnHide(bool isShutdown, const std::any& userData) {
    // Events are cut off first and the routines next, so nothing can open a screen or throw again
    // while the rest is cleared.
    m_CallSubscription.Reset();
    m_AttackSubscription.Reset();
    m_DefendSubscription.Reset();
    m_Routines->StopAll();
    m_Props.Renew();
    ClearProjectiles();
    m_AttackCount = 0;
    // Left mid-round, a screen of the fight would stay over the school, and the
    // next visit could not open it again.
    if (!isShutdown) {
        CloseForm(m_CallFormId);
        CloseForm(m_DefendFormId);
        CloseForm(m_AttackFormId);
    }
    m_CallFormId.reset();
    m_DefendFormId.reset();
    m_AttackFormId.reset();
    Entity::OnHide(isShutdown, userData);
}

// Closes a screen that is open or still loading and clears the caller's id. A screen that has
// closed by itself is only forgotten, so calling this twice does no harm.
void BattleScene::CloseForm(std::optional<int>& serialId) const {
    if (!serialId) return;
    Framework::UIManager& ui = GameEntry::UI();
    if (ui.HasUIForm(*serialId) || ui.IsLoadingUIForm(*serialId)) ui.CloseUIForm(*serialId);
    serialId.reset();
}

void BattleScene::OnUpdate(float elapsed, float realElapsed) {
    Entity::OnUpdate(elapsed, realElapsed);
    if (!m_Fighting) return;
    // A one-shot signal from EnemyEntranceCor: lowered before the start, or a new FightCor would
    // begin on each frame.
    m_Fighting = false;
    m_Routines->StartRoutine(FightCor());
}

void BattleScene::OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) {
    Entity::OnAttached(child, parentPath, userData);
    if (const auto* role = dynamic_cast<const BattleRole*>(&child)) {
        // Listed on attaching, not on asking for the show, so the readiness counts cover only
        // fighters that are really in the scene.
        m_Roles.push_back(child.Id());
        UpdateReadiness(*role);
    } else if (dynamic_cast<BattleTrainer*>(&child) != nullptr) {
        m_TrainerId = child.Id();
        // The trainer's walk can only be ordered once it is a child here, so the entrance starts
        // from this point.
        m_Routines->StartRoutine(EnemyEntranceCor());
    }
}

void BattleScene::OnDetached(Framework::EntityLogic& child, const std::any& userData) {
    std::erase(m_Roles, child.Id());
    // A trainee that is hidden leaves the called list too, and the size of that list is what
    // OnCall uses as the next slot.
    std::erase(m_HolderRoleIds, child.Id());
    if (child.Id() == m_TrainerId) m_TrainerId = 0;
    Entity::OnDetached(child, userData);
}

void BattleScene::UpdateReadiness(const BattleRole& grown) {
    if (m_Config == nullptr) return;
    // The newcomer is already counted: it is in m_Roles, and its OnShow sets Data() before
    // attaching. Roles() would drop it otherwise.
    const auto count = [this](bool isEnemy) { return GetBattleRoles(isEnemy).size(); };
    // Only the side that just grew changes; the other keeps what its routine set.
    if (grown.IsEnemy()) m_IsEnemyReady = count(true) == m_Config->RightSpawnPostions.size();
    else m_IsRoleReady = count(false) == m_Config->LeftSpawnPostions.size();
}

BattleTrainer* BattleScene::Trainer() const {
    return GameEntry::Entity().Find<BattleTrainer>(m_TrainerId);
}

// Turns ids into live fighters, in the order given, leaving out those that are gone or already
// hidden (their data is reset). Routines keep ids across a co_await and call this again
// afterwards; a pointer from an earlier step may no longer be good.
std::vector<BattleRole*> BattleScene::Roles(const std::vector<int>& ids) const {
    std::vector<BattleRole*> roles;
    for (const int id : ids) {
        if (auto* role = GameEntry::Entity().Find<BattleRole>(id); role != nullptr && role->Data() != nullptr)
            roles.push_back(role);
    }
    return roles;
}

std::vector<BattleRole*> BattleScene::GetBattleRoles(bool isEnemy) const {
    std::vector<BattleRole*> side;
    for (BattleRole* role : Roles(m_Roles)) {
        if (role->IsEnemy() == isEnemy) side.push_back(role);
    }
    return side;
}

std::vector<int> BattleScene::RoleIds(bool isEnemy) const {
    std::vector<int> ids;
    for (const BattleRole* role : GetBattleRoles(isEnemy)) ids.push_back(role->Id());
    return ids;
}

const DRRole* BattleScene::RoleRow(int id) const {
    const auto* table = GameEntry::DataTable().GetDataTable<DRRole>();
    const DRRole* row = table != nullptr ? table->GetDataRow(id) : nullptr;
    if (row == nullptr) Engine::Log::Error("Role table has no row {0}: the battle cannot show it.", id);
    return row;
}

const DRRole* BattleScene::DrawTraineeRole() const {
    const auto* table = GameEntry::DataTable().GetDataTable<DRRole>();
    const auto rows = table != nullptr ? table->GetDataRows([](const DRRole& r) { return r.Type() == RoleType::Trainee; })
                                       : std::vector<const DRRole*>{};
    // Also guards the modulo below against a division by zero.
    if (rows.empty()) {
        Engine::Log::Error("Role table has no trainee row: nobody answers the call.");
        return nullptr;
    }
    // The draw is wrapped onto the rows found: with 3 rows, a draw of 7 takes row 1.
    return rows[static_cast<std::size_t>(Engine::Random::Range(0, 10000)) % rows.size()];
}

// Returns the id asked for, or 0 when the row, the config or the spawn point is absent. The
// trainer itself arrives later: Trainer() finds it only after OnAttached has stored the id.
int BattleScene::ShowBattleTrainer() {
    const DRRole* role = RoleRow(TrainerRoleId);
    if (role == nullptr || m_Config == nullptr || m_Config->SpawnPosition == nullptr) return 0;
    const int id = EntityExtension::GenerateSerialId();
    auto data = std::make_shared<TrainerData>(id, Id(), WayPoints, role);
    data->Position = m_Config->SpawnPosition->LocalPosition();
    data->Scale = {FighterScale, FighterScale, 1};
    BattleTrainer::ShowBattleTrainer(std::move(data));
    return id;
}

// The index picks the slot now and stays with the fighter as Index(), which later picks its
// walking targets and its opponent. It must lie within the side's spawn list. Returns 0 when there
// is no role row to show.
int BattleScene::ShowBattleRole(int index, bool isEnemy) {
    const int id = EntityExtension::GenerateSerialId();
    const DRRole* role = isEnemy ? RoleRow(EnemyRoleId) : DrawTraineeRole();
    if (role == nullptr) return 0;
    // Recorded before the entity has loaded, so a second call arriving in the meantime already
    // gets the next slot.
    if (!isEnemy) m_HolderRoleIds.push_back(id);
    const auto& slots = isEnemy ? m_Config->RightSpawnPostions : m_Config->LeftSpawnPostions;
    auto data = std::make_shared<BattleRoleData>(id, Id(), WayPoints, index, role, isEnemy);
    data->Position = slots[static_cast<std::size_t>(index)]->LocalPosition();
    // Trainees are mirrored by a negative x scale, so the two sides face each other.
    data->Scale = {isEnemy ? FighterScale : -FighterScale, FighterScale, 1};
    BattleRole::ShowBattleRole(std::move(data));
    return id;
}

int BattleScene::ShowEffectCall(int index, bool isEnemy) {
    const int id = EntityExtension::GenerateSerialId();
    const DRRole* role = isEnemy ? RoleRow(EnemyRoleId) : DrawTraineeRole();
    const auto& slots = isEnemy ? m_Config->RightSpawnPostions : m_Config->LeftSpawnPostions;
    auto data = std::make_shared<BattleRoleData>(id, Constant::Entity::EffectCall, Id(), WayPoints, index, role, isEnemy);
    data->Position = slots[static_cast<std::size_t>(index)]->LocalPosition();
    EntityExtension::ShowEffectCall(GameEntry::Entity(), std::move(data));
    return id;
}

int BattleScene::ShowBloodTextEffect(const Engine::Vector3& position, const Engine::Vector3& scale, int health, bool zoom) {
    const int id = EntityExtension::GenerateSerialId();
    auto data = std::make_shared<BloodTextEffectData>(id, Constant::Entity::EffectBloodText, health, zoom);
    data->Position = position;
    data->Scale = scale;
    EntityExtension::ShowEffectBloodText(GameEntry::Entity(), std::move(data));
    return id;
}

void BattleScene::OnCall() {
    if (m_Config == nullptr) return;
    // The number already called is also the next slot: after one call n is 1, and slot 1 is
    // filled. The squad is full at the length of LeftAttackPositions, while CallSquadCor waits for
    // the length of LeftSpawnPostions, so the two lists have to be equally long.
    const auto n = m_HolderRoleIds.size();
    if (n == m_Config->LeftAttackPositions.size()) return;
    ShowEffectCall(static_cast<int>(n), false);
    ShowBattleRole(static_cast<int>(n), false);
}

void BattleScene::OnAttack(const AttackEventArgs& e) {
    // The screen closes on the winning press; a press landing in the same frame finds nothing left to do.
    if (m_AttackCount >= AttacksToWin) return;
    ++m_AttackCount;
    // The first press leaves the screen open for the second.
    if (m_AttackCount > 1) {
        // The very screen that was pressed closes, by its serial: by the time the press
        // is delivered that screen may be gone already.
        std::optional<int> pressed;
        // Only a serial that differs from the stored one is closed through the local copy.
        // Otherwise CloseForm gets m_AttackFormId itself and clears it.
        if (e.FormSerialId != 0 && e.FormSerialId != m_AttackFormId) pressed = e.FormSerialId;
        CloseForm(pressed ? pressed : m_AttackFormId);
    }
    // A quick second press starts its routine at once, but that routine waits until the first
    // attack has been played out.
    m_Routines->StartRoutine(AttackCor(m_AttackCount));
}

void BattleScene::MoveFighters(const std::vector<int>& ids, float speed, const std::vector<Engine::Node*>& positions) const {
    for (BattleRole* role : Roles(ids)) {
        // The fighter's own index picks the target, so survivors keep their places when a slot
        // between them is empty. The list must reach the highest index in use.
        const std::array<Engine::Vector3, 1> target{positions[static_cast<std::size_t>(role->Index())]->Position()};
        role->MoveWithoutPathFinding(speed, target);
    }
}

void BattleScene::HideFighters(const std::vector<int>& ids) const {
    for (const int id : ids) {
        if (GameEntry::Entity().HasEntity(id)) GameEntry::Entity().HideEntity(id);
    }
}

// Takes the ids by value, since the routine outlives the call that made it. They are looked up
// again on each check, so a fighter hidden meanwhile no longer holds up the wait, and an empty
// list ends it.
Engine::Routine BattleScene::UntilStill(std::vector<int> ids) const {
    auto still = Engine::WaitUntil{[this, ids = std::move(ids)] {
        const auto roles = Roles(ids);
        return std::none_of(roles.begin(), roles.end(), [](const BattleRole* r) { return r->Moving(); });
    }};
    co_await std::move(still);
}

Engine::Routine BattleScene::UntilNotAttacking(std::vector<int> ids) const {
    auto done = Engine::WaitUntil{[this, ids = std::move(ids)] {
        const auto roles = Roles(ids);
        return std::none_of(roles.begin(), roles.end(), [](const BattleRole* r) { return r->Attacking(); });
    }};
    co_await std::move(done);
}

// A screen whose opening fails is never there: waiting for it must not hang the fight.
Engine::Routine BattleScene::UntilFormOpened(int serialId) {
    auto opened = Engine::WaitUntil{[serialId] { return GameEntry::UI().HasUIForm(serialId) || !GameEntry::UI().IsLoadingUIForm(serialId); }};
    co_await std::move(opened);
}

Engine::Routine BattleScene::UntilFormClosed(int serialId) {
    auto closed = Engine::WaitUntil{[serialId] { return !GameEntry::UI().HasUIForm(serialId) && !GameEntry::UI().IsLoadingUIForm(serialId); }};
    co_await std::move(closed);
}

Engine::Routine BattleScene::EnemyEntranceCor() {
    if (BattleTrainer* trainer = Trainer(); trainer != nullptr && m_Config->EndPosition != nullptr) {
        const std::array<Engine::Vector3, 1> end{m_Config->EndPosition->LocalPosition()};
        trainer->MoveTo(TrainerSpeed, 0, end);
        // A trainer that is gone counts as arrived, so the enemies still come.
        auto arrived = Engine::WaitUntil{[this] { return Trainer() == nullptr || !Trainer()->Moving(); }};
        co_await std::move(arrived);
    }
    // Lowered before the enemies are asked for; UpdateReadiness raises it when the last one has
    // attached, in whatever order they load.
    m_IsEnemyReady = false;
    for (std::size_t i = 0; i < m_Config->RightSpawnPostions.size(); ++i) ShowBattleRole(static_cast<int>(i), true);
    auto ready = Engine::WaitUntil{[this] { return m_IsEnemyReady; }};
    co_await std::move(ready);
    m_Fighting = true;
}

Engine::Routine BattleScene::CallSquadCor() {
    m_CallFormId = UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::CallForm);
    m_IsRoleReady = false;
    // Waits for the trainees to attach, not for the last call, so the screen closes only when the
    // whole squad stands in the scene.
    auto ready = Engine::WaitUntil{[this] { return m_IsRoleReady; }};
    co_await std::move(ready);
    CloseForm(m_CallFormId);
}

// Shows a damage number over each fighter, then sets its health bar once that number has gone. The
// bar value is the `health` passed in, between 0 and 1; the number shown is the fixed Damage and
// is not computed from it.
Engine::Routine BattleScene::BloodTextsCor(std::vector<int> fighterIds, bool zoom, float health) {
    std::vector<std::pair<int, int>> shown;  // fighter, its number
    for (const BattleRole* role : Roles(fighterIds)) {
        const Engine::Vector3 p = role->CachedNode().Position();
        const int effect = ShowBloodTextEffect({p.x, p.y + BloodTextHeight, p.z}, {FighterScale, FighterScale, 1}, Damage, zoom);
        shown.emplace_back(role->Id(), effect);
        // The second half of the test covers a show that failed: the number is then neither there
        // nor loading, and the wait ends.
        auto exists = Engine::WaitUntil{[effect] { return GameEntry::Entity().HasEntity(effect) || !GameEntry::Entity().IsLoadingEntity(effect); }};
        co_await std::move(exists);
    }
    for (const auto& [fighter, effect] : shown) {
        auto gone = Engine::WaitUntil{[effect = effect] { return !GameEntry::Entity().HasEntity(effect) && !GameEntry::Entity().IsLoadingEntity(effect); }};
        co_await std::move(gone);
        // Looked up again, as the fighter may have been hidden while its number was on screen;
        // then no bar is left to update.
        for (const BattleRole* role : Roles({fighter})) role->UpdateProgress(health);
    }
}

int BattleScene::Standing() const {
    const auto squad = GetBattleRoles(false);
    // A falling trainee is still attached until it has lain still, so it is counted out by its
    // flag and not by its absence.
    return static_cast<int>(std::count_if(squad.begin(), squad.end(), [](const BattleRole* r) { return !r->Falling(); }));
}

void BattleScene::OnDefend(bool blocked) {
    // Only the first answer to the current ring counts. Once DefendWaveCor has dropped the form's
    // id, a late one is ignored.
    if (m_DefendFormId && !m_DefendAnswer) m_DefendAnswer = blocked;
}

// Sends one projectile per (thrower, target) pair of fighter ids, flying for `seconds`. Both ends
// are fixed when the throw is ordered, so the shot does not follow a target that moves afterwards.
void BattleScene::Throw(const std::vector<std::pair<int, int>>& pairs, const char* asset, float seconds) {
    for (const auto& [from, to] : pairs) {
        const std::vector<BattleRole*> ends = Roles({from, to});
        // Roles() leaves out a fighter that is gone, so fewer than two ends means there is nobody
        // to throw or to hit.
        if (ends.size() != 2) continue;
        const Engine::Vector3 start = ends[0]->CachedNode().Position() + Engine::Vector3{0, ShotHeight, 0};
        const Engine::Vector3 end = ends[1]->CachedNode().Position() + Engine::Vector3{0, ShotHeight, 0};
        StealthProp::Load(m_Props, CachedNode(), AssetUtility::GetEffectAssets(asset), [this, start, end, seconds](Engine::Node& shot) {
            shot.SetPosition(start);
            // The sprite points along +x: turn it to where it flies.
            const Engine::Vector3 way = end - start;
            // A shot flying straight left has way (-3, 0), for which atan2 gives 180 degrees.
            shot.SetLocalEulerZ(std::atan2(way.y, way.x) * Engine::Mathf::Rad2Deg);
            // Kept so that a block or the scene's hiding can remove shots still in the air; a
            // landed one is destroyed by its tween's end.
            m_Projectiles.push_back(shot.Handle());
            GameEntry::Engine().Tweens().DOMove(shot, end, seconds, Engine::Ease::Linear).OnComplete([handle = shot.Handle()]() mutable {
                StealthProp::Destroy(handle);
            });
        });
    }
}

void BattleScene::ClearProjectiles() {
    for (Engine::NodeHandle& shot : m_Projectiles) StealthProp::Destroy(shot);
    m_Projectiles.clear();
}

// The fight up to the attack screen. The walks and waves are awaited one after another, so a new
// step never orders a fighter that is still busy with the last. It ends either with a loss or by
// opening the screen, after which the presses carry on.
Engine::Routine BattleScene::FightCor() {
    co_await CallSquadCor();
    const std::vector<int> enemies = RoleIds(true);
    MoveFighters(enemies, m_EnemySpeed, m_Config->LeftAttackPositions);
    co_await UntilStill(enemies);
    // Stops early when the last trainee falls. The count is taken before each wave, so a wave
    // always has somebody to throw at.
    for (m_Wave = 1; m_Wave <= Waves && Standing() > 0; ++m_Wave) co_await DefendWaveCor();
    if (Standing() == 0) {
        Decide(false);
        co_return;
    }
    // The enemies go back to their own slots and turn round before the squad advances on them.
    MoveFighters(enemies, m_EnemySpeed, m_Config->RightSpawnPostions);
    co_await UntilStill(enemies);
    for (BattleRole* enemy : Roles(enemies)) enemy->Turn();
    const std::vector<int> squad = RoleIds(false);
    MoveFighters(squad, m_RoleSpeed, m_Config->RightAttackPositions);
    co_await UntilStill(squad);
    m_AttackFormId = UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::AttackForm);
}

Engine::Routine BattleScene::DefendWaveCor() {
    const std::vector<int> enemies = RoleIds(true);
    std::vector<int> squad;
    for (const BattleRole* trainee : GetBattleRoles(false))
        if (!trainee->Falling()) squad.push_back(trainee->Id());
    // With nobody standing there is no target, and no victim to pick further down.
    if (squad.empty()) co_return;
    for (BattleRole* enemy : Roles(enemies)) enemy->StartAttack(1);
    // Gives the throwing animation time to reach its release before the darts appear.
    co_await Engine::WaitForSeconds{WindUp};
    // Every enemy throws at the trainee across from it (the first standing one when that slot is empty).
    std::vector<std::pair<int, int>> throws;
    for (const BattleRole* enemy : Roles(enemies)) {
        const BattleRole* target = nullptr;
        // The first standing trainee is the fallback and a matching index replaces it. With
        // trainees 0 and 2 left, enemy 1 throws at trainee 0 and enemy 2 at trainee 2.
        for (const BattleRole* trainee : Roles(squad))
            if (target == nullptr || trainee->Index() == enemy->Index()) target = trainee;
        if (target != nullptr) throws.emplace_back(enemy->Id(), target->Id());
    }
    // Cleared before the ring opens, or the answer to the last wave would settle this one.
    m_DefendAnswer.reset();
    m_DefendFormId = UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::DefendForm, std::any(m_ShowHint));
    // The flight lasts as long as the ring takes to close, so the dart and the ring arrive
    // together.
    Throw(throws, "P_BattleDart", DefendForm::CloseSeconds);
    // The ring answers by itself when no tap comes; a ring that never opened counts as a miss.
    auto answered = Engine::WaitUntil{[this] {
        return m_DefendAnswer.has_value() ||
               (m_DefendFormId && !GameEntry::UI().HasUIForm(*m_DefendFormId) && !GameEntry::UI().IsLoadingUIForm(*m_DefendFormId));
    }};
    co_await std::move(answered);
    const bool blocked = m_DefendAnswer.value_or(false);
    // Dropping the id closes the question: OnDefend accepts an answer only while one is held.
    m_DefendFormId.reset();
    if (m_ShowHint) {
        m_ShowHint = false;
        HintSeen::Mark(HintSeen::Battle);
    }
    if (blocked) {
        ++m_Blocked;
        SoundExtension::PlaySound(BattleSounds::Blocked);
        for (BattleRole* trainee : Roles(squad)) trainee->StartDefense();
        auto landed = Engine::WaitForSeconds{std::max(0.0f, DefendForm::CloseSeconds - DefendForm::HalfWindow)};
        co_await std::move(landed);
        ClearProjectiles();
        co_await UntilNotAttacking(squad);
    } else {
        ++m_LetThrough;
        // The darts land: the trainee in the middle of the throw takes them and falls.
        const std::vector<BattleRole*> standing = Roles(squad);
        // Somebody must take the hit even when slot 1 is empty, so the first standing trainee is
        // the default: with 0 and 2 left, trainee 0 falls.
        BattleRole* victim = standing.front();
        for (BattleRole* trainee : standing)
            if (trainee->Index() == 1) victim = trainee;
        SoundExtension::PlaySound(BattleSounds::Hit);
        std::vector<int> victimId{victim->Id()};
        victim->StartFall();
        // A named routine: a braced argument inside a co_await is freed twice by g++ 12.
        auto number = BloodTextsCor(std::move(victimId), false, 0);
        co_await std::move(number);
        SoundExtension::PlaySound(BattleSounds::Fall);
        Engine::Log::Info("A throw got through: a trainee falls, {0} standing.", Standing());
    }
    // Both branches end here, so the next wave cannot start an enemy's attack while the previous
    // one is still playing.
    co_await UntilNotAttacking(enemies);
}

void BattleScene::Decide(bool won) {
    // The first verdict stands. BattleMode polls the outcome and opens the result panel as soon as
    // it is set, so this has to be the last step of a fight.
    if (m_Outcome) return;
    m_Outcome = won;
    SoundExtension::PlaySound(won ? BattleSounds::Won : BattleSounds::Lost);
    if (won) Engine::Log::Info("The battle is won: {0} of {1} throws blocked, {2} trainees standing.", m_Blocked, Waves, Standing());
    else Engine::Log::Info("The battle is lost: every trainee fell.");
}

Engine::Routine BattleScene::AttackCor(int press) {
    // Keeps the presses in order: press 2 waits until m_AttacksDone is 1, which press 1 sets only
    // after its damage numbers have gone.
    auto turn = Engine::WaitUntil{[this, press] { return m_AttacksDone == press - 1; }};
    co_await std::move(turn);
    const std::vector<int> enemies = RoleIds(true), trainees = RoleIds(false);
    std::vector<std::pair<int, int>> fireballs;
    // With a full squad each trainee throws at the enemy of its own index. When trainees are fewer
    // than enemies, each one throws at all of them, so nobody is missed: 3 against 3 gives 3
    // fireballs, 2 against 3 gives 6.
    for (const BattleRole* trainee : Roles(trainees))
        for (const BattleRole* enemy : Roles(enemies))
            if (enemy->Index() == trainee->Index() || trainees.size() < enemies.size()) fireballs.emplace_back(trainee->Id(), enemy->Id());
    // The press number doubles as the attack's level, so the second attack plays at level 2.
    for (BattleRole* trainee : Roles(trainees)) trainee->StartAttack(press);
    Throw(fireballs, "P_BattleFireball", FireballSeconds);
    co_await UntilNotAttacking(trainees);
    for (BattleRole* enemy : Roles(enemies)) enemy->StartDefense();
    co_await UntilNotAttacking(enemies);
    // The bars drop by half per press: 0.5 after the first, 0 after the second.
    co_await BloodTextsCor(enemies, true, 1 - 0.5f * static_cast<float>(press));
    // Lets the next press's routine go on, so it must come after everything this attack shows.
    m_AttacksDone = press;
    if (press < AttacksToWin) co_return;
    co_await Engine::WaitForSeconds{EffectPause};
    SoundExtension::PlaySound(BattleSounds::Fall);
    for (BattleRole* enemy : Roles(enemies)) enemy->StartFall();
    // StartFall only begins the fall; the enemies hide themselves once they have lain still, and
    // the squad waits for that before walking home.
    auto fallen = Engine::WaitUntil{[enemies] { return std::all_of(enemies.begin(), enemies.end(), [](int id) { return EntityRef<BattleRole>(id).Gone(); }); }};
    co_await std::move(fallen);
    MoveFighters(trainees, m_RoleSpeed, m_Config->LeftSpawnPostions);
    co_await UntilStill(trainees);
    for (BattleRole* trainee : Roles(trainees)) trainee->Turn();
    m_Over = true;
    // Decided only when the squad is back in its slots, so the result panel does not cover the
    // walk.
    Decide(true);
}

}  // namespace Korvath
