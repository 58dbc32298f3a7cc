/*
 * Runs the tower duel from the first table row to the result panel. OnUpdate waits for the screen
 * and the scene, shows the player, brings on an enemy whenever none is left, and then handles taps
 * and the enemy's patience. Events move the duel on in between: OnDead counts the kill and swaps
 * sides, and OnDartHide decides who acts after a dart. Win and Lose only record the outcome and
 * stop play; OnUpdate opens the panel once the fall has been seen.
 */
#include "game/modes/tower/ClimbTowerMode.h"

#include "game/camera/BICamera.h"
#include "game/data/DRTower.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/SoundExtension.h"
#include "game/session/events/DartHideEventArgs.h"
#include "game/session/events/DeadEventArgs.h"
#include "game/modes/HintSeen.h"
#include "game/modes/ResultForm.h"
#include "game/modes/tower/Enemy.h"
#include "game/modes/tower/Player.h"
#include "game/modes/tower/TowerForm.h"
#include "game/modes/tower/TowerLevelTop.h"
#include "game/modes/tower/TowerScene.h"
#include "game/modes/tower/TowerSounds.h"
#include "game/ui/UIExtension.h"

#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace Korvath {

void ClimbTowerMode::OnEnter(const std::any& /*userData*/) {
    Engine::Log::Info("The tower duel starts.");
    auto& events = GameEntry::Event();
    m_DeadSubscription = events.Subscribe<DeadEventArgs>([this](const DeadEventArgs& e) { OnDead(e.EntityId); });
    m_DartHideSubscription = events.Subscribe<DartHideEventArgs>([this](const DartHideEventArgs& e) { OnDartHide(e); });
    const auto* table = GameEntry::DataTable().GetDataTable<DRTower>();
    const auto rows = table != nullptr ? table->GetAllDataRows() : std::vector<const DRTower*>{};
    // The row with the lowest id is played, whatever the table's order; with no rows min_element
    // returns end.
    const auto first = std::min_element(rows.begin(), rows.end(), [](const DRTower* a, const DRTower* b) { return a->Id() < b->Id(); });
    if (first == rows.end()) {
        Engine::Log::Error("The Tower table has no row: the tower duel has nothing to play.");
    } else {
        m_CurrentLevel = *first;
        // Direction picks the side here and also indexes the player starts in OnUpdate: 0 gives
        // side -1 and start 0, 1 gives side 1 and start 1.
        m_PlayerTowords = m_CurrentLevel->Direction() != 0 ? 1 : -1;
        m_TotalEnemyCount = m_CurrentLevel->TotalEnemyCount();
    }
    TowerScene::ShowTowerScene(
        std::make_shared<TowerSceneData>(EntityExtension::GenerateSerialId(), Constant::Entity::TowerScene, m_CurrentLevel));
    (void)KeepScreen(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TowerForm));
    if (BICamera* camera = GameEntry::MoveCamera()) camera->SetDisableGesture(true);
    // Without a level play never starts, which keeps OnUpdate away from the null m_CurrentLevel.
    m_Playing = m_CurrentLevel != nullptr;
    m_ShowHint = !HintSeen::Seen(HintSeen::Tower);
    SoundExtension::PlayMusic(Constant::Music::Adventure);
}

void ClimbTowerMode::OnLeave(bool /*isShutdown*/) {
    // Dropped first, so that deaths and darts no longer reach the counters being cleared below.
    m_DeadSubscription.Reset();
    m_DartHideSubscription.Reset();
    m_CurrentLevel = nullptr;
    m_Player.Reset();
    m_Enemy.Reset();
    m_TowerScene.Reset();
    m_DeadCount = 0;
    m_TowerLevelIndex = 0;
    m_Playing = false;
}

TowerScene* ClimbTowerMode::Scene() const { return m_TowerScene.Get(); }
TowerForm* ClimbTowerMode::Form() const { return Screen<TowerForm>(); }
Player* ClimbTowerMode::GetPlayer() const { return m_Player.Get(); }
Enemy* ClimbTowerMode::GetEnemy() const { return m_Enemy.Get(); }

SplinePath* ClimbTowerMode::JumpPath() const {
    const TowerScene* scene = Scene();
    return scene != nullptr ? scene->JumpPath() : nullptr;
}

void ClimbTowerMode::OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& shown) {
    if (dynamic_cast<TowerScene*>(shown.Logic) != nullptr) m_TowerScene.Set(shown.EntityId);
}

void ClimbTowerMode::OnUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
    TowerForm* form = Form();
    if (form != nullptr) form->ShowHint(m_ShowHint && m_Playing);
    // Once there is a result the duel itself stands still and only the wait for the panel runs.
    if (m_Result) {
        m_ResultWait += elapseSeconds;
        const bool fallen = m_Falling == 0 || EntityRef<TargetableEntity>(m_Falling).Gone();
        // A loss shows as soon as the fallen body is gone, a win also waits out WinPause.
        // FallSeconds caps both, so a body that never disappears cannot hold the panel back.
        if ((fallen && m_ResultWait >= (*m_Result ? WinPause : 0.0f)) || m_ResultWait >= FallSeconds) ShowResult();
        return;
    }
    const TowerScene* scene = Scene();
    if (form == nullptr || scene == nullptr || !scene->Ready() || !m_Playing) return;
    // Empty means that no player has been asked for yet. ShowPlayer stores the id at once, so the
    // frames until he appears do not ask for a second one.
    if (m_Player.Empty()) {
        const auto& starts = scene->Configs()->PlayerPositions;
        // A negative direction turns into a huge unsigned value, so the one bound check below
        // catches it too.
        const auto start = static_cast<std::size_t>(m_CurrentLevel->Direction());
        if (start >= starts.size()) {
            Engine::Log::Error("The tower scene has no player start {0}: the duel cannot begin.", start);
            m_Playing = false;
            return;
        }
        ShowPlayer(starts[start]->Position(), m_PlayerTowords);
        return;
    }
    if (m_Enemy.Gone()) {
        // The table is checked at load, so a missing floor means the towers ran out: the player is on top.
        if (!NextEnemy()) Win();
        return;
    }
    const Enemy* enemy = GetEnemy();
    const BICamera* camera = GameEntry::MoveCamera();
    // Taps and the enemy's patience both pause until the enemy is in place and while the camera is
    // being moved by hand.
    if (enemy == nullptr || !enemy->Ready() || (camera != nullptr && camera->ManualMoving())) return;
    HandleInput();
    WaitForEnemy(elapseSeconds);
}

// Brings on the enemy for the current floor and side, after the first kill together with the
// player's jump. False means there is no floor left and the caller declares a win; true means
// either that the enemy was requested or that it is too early and the next frame should try again.
bool ClimbTowerMode::NextEnemy() {
    const TowerScene* scene = Scene();
    TowerLevelTop* next = scene->GetTowerLevelTop(m_TowerLevelIndex, m_PlayerTowords);
    if (next == nullptr || next->PositionBorn() == nullptr || next->PositionEnd() == nullptr) return false;
    next->RestoreLayerEnemies();
    if (m_DeadCount > 0) {
        Player* player = GetPlayer();
        // The last throw has to finish before the jump. Returning false here would count as a win.
        if (player == nullptr || !player->IsAttackEnd()) return true;
        // The player lands where the enemy he just beat stood. Starting on side 1, the first kill
        // leaves floor 0 and side -1, so he lands on floor 0, side 1. The second moves the enemy
        // to floor 1, side 1, and he lands one floor below it on side -1.
        const TowerLevelTop* landing = scene->GetTowerLevelTop(m_TowerLevelIndex - JumpFloorOffset(m_DeadCount), -m_PlayerTowords);
        if (landing == nullptr || landing->PositionEnd() == nullptr) return false;
        player->JumpTo(landing->PositionEnd()->Position(), m_PlayerTowords, JumpPath());
    }
    // The enemy appears at the born position and gets the end position as its ready position, on
    // the side's opposite facing so that it looks back at the player.
    ShowEnemy(next->PositionBorn()->Position(), next->PositionEnd()->Position(), -m_PlayerTowords);
    return true;
}

void ClimbTowerMode::HandleInput() {
    Player* player = GetPlayer();
    if (player == nullptr) return;
    const Engine::InputSystem& input = GameEntry::Engine().Input();
    // A tap on the screen's buttons is theirs, not a throw.
    const auto tap = std::find_if(input.Touches().begin(), input.Touches().end(), [](const Engine::Touch& t) {
        return t.fingerId == 0 && t.phase == Engine::TouchPhase::Began && !Engine::EventSystem::IsPointerOverUI(t.position);
    });
    // A tap counts only while the player is aiming; one made at another moment is dropped, not
    // saved up.
    if (tap != input.Touches().end() && player->Aiming()) {
        player->Attack();
        m_ShowHint = false;
    }
    if (m_DebugJump && input.WasSecondaryPressed()) DebugJump();
}

void ClimbTowerMode::DebugJump() {
    Player* player = GetPlayer();
    // Only between throws: a dart in flight would land on a duel that has moved on.
    if (player == nullptr || !player->Aiming() || m_Enemy.Empty()) return;
    Engine::Log::Info("Debug jump: enemy {0} of {1} is counted as beaten.", m_DeadCount + 1, m_TotalEnemyCount);
    // The id is copied because OnDead resets m_Enemy, and the entity still has to be hidden
    // afterwards.
    const int enemy = m_Enemy.Id();
    OnDead(enemy);
    GameEntry::Entity().HideEntity(enemy);
    // The kill's jump waits for a throw that never came.
    player->MarkAttackEnded();
}

void ClimbTowerMode::WaitForEnemy(float elapsed) {
    Player* player = GetPlayer();
    Enemy* enemy = GetEnemy();
    // Time counts only while the player could throw. A pause keeps what has been waited so far;
    // ShowEnemy and the enemy's own throw set it back to zero.
    if (player == nullptr || enemy == nullptr || !player->Aiming() || player->Jumping() || !m_Playing) return;
    m_EnemyWaited += elapsed;
    // Patience is looked up by kills so far, so the third enemy uses entry 2.
    if (m_EnemyWaited < m_CurrentLevel->Patience(m_DeadCount)) return;
    // Kept waiting too long, the enemy throws first, straight at the player.
    Engine::Log::Info("Enemy {0} of {1} waited {2:.1f} s and throws first.", m_DeadCount + 1, m_TotalEnemyCount, m_EnemyWaited);
    m_EnemyWaited = 0;
    // The aim line goes off for the enemy's throw; OnDartHide turns it on again if the player
    // survives.
    player->ActiveAimLine(false);
    const Engine::Vector3 at = player->CachedNode().Position() - enemy->CachedNode().Position();
    enemy->Attack(at.Normalized());
}

void ClimbTowerMode::ShowPlayer(const Engine::Vector3& position, int direction) {
    auto data = std::make_shared<TargetableEntityData>(EntityExtension::GenerateSerialId(), Constant::Entity::RolePlayer, 1, position);
    data->Position = position;
    // The sign of x mirrors the figure: direction -1 gives -1.5, direction 1 gives 1.5.
    data->Scale = {static_cast<float>(direction) * 1.5f, 1.5f, 0};
    // Set before the entity is shown, so the id is taken while going on but GetPlayer can still be
    // null.
    m_Player.Set(data->Id());
    Player::ShowPlayer(std::move(data));
}

void ClimbTowerMode::ShowEnemy(const Engine::Vector3& position, const Engine::Vector3& readyPosition, int direction) {
    auto data = std::make_shared<TargetableEntityData>(EntityExtension::GenerateSerialId(), Constant::Entity::RoleEnemy, 1, readyPosition);
    data->Position = position;
    data->Scale = {static_cast<float>(direction) * 1.5f, 1.5f, 0};
    // Stored at once, so that events and later frames refer to this enemy and not to the one
    // before.
    m_Enemy.Set(data->Id());
    m_EnemyWaited = 0;
    // Each enemy brings its own aiming speed, looked up by kills so far like the patience.
    if (Player* player = GetPlayer(); player != nullptr && m_CurrentLevel != nullptr)
        player->SetRotateSpeed(m_CurrentLevel->SwingSpeed(m_DeadCount));
    Enemy::ShowEnemy(std::move(data));
}

// Chooses the next move once a dart is gone. After a kill nothing happens here, since OnUpdate
// brings the next enemy or the result. If the player's dart missed, a ready enemy throws back;
// otherwise the player aims again.
void ClimbTowerMode::OnDartHide(const DartHideEventArgs& e) {
    // This relies on OnDead having recorded the victim before the dart's event is handled.
    const bool killed = e.HitTarget && e.TargetId != 0 && e.TargetId == m_LastDeathId;
    // Cleared for every dart, so one death explains one dart only.
    m_LastDeathId = 0;
    Player* player = GetPlayer();
    if (!m_Playing || killed || player == nullptr) return;
    if (e.OwnerId == m_Player.Id() && !e.HitTarget) {
        if (Enemy* enemy = GetEnemy(); enemy != nullptr && enemy->Ready()) {
            const Engine::Vector3 at = player->CachedNode().Position() - enemy->CachedNode().Position();
            enemy->Attack(at.Normalized());
            return;
        }
    }
    // A return dart that missed, or a dart that hit the body of an enemy already
    // down: nobody died, so the player aims again.
    player->ActiveAimLine(true);
}

void ClimbTowerMode::OnDead(int entityId) {
    const TowerScene* scene = Scene();
    if (entityId == 0 || scene == nullptr) return;
    // Covers the given floor and the one above it, skipping floors that do not exist.
    const auto cull = [scene](int index, int dir, bool enemies) {
        for (const int i : {index, index + 1}) {
            if (TowerLevelTop* top = scene->GetTowerLevelTop(i, dir)) enemies ? top->CullLayerEnemies() : top->CullLayerRoles();
        }
    };
    // An id that is neither the current enemy's nor the player's is ignored. That includes a
    // second report of the same death, because the reference is reset below.
    if (entityId == m_Enemy.Id()) {
        m_LastDeathId = entityId;
        m_Falling = entityId;
        m_Enemy.Reset();
        // Has to come before the side and the floor change, as it is meant for the place where
        // this enemy stood.
        cull(m_TowerLevelIndex, m_PlayerTowords, true);
        m_PlayerTowords = -m_PlayerTowords;
        ++m_DeadCount;
        if (TowerForm* form = Form()) {
            form->UpdateProgress(m_TotalEnemyCount, m_DeadCount);
            form->LightShade();
        }
        // Two enemies share a floor index, one on each side: after kills 1, 2, 3 and 4 the index
        // is 0, 1, 1 and 2.
        if (m_DeadCount % 2 == 0) ++m_TowerLevelIndex;
        if (m_DeadCount == m_TotalEnemyCount) Win();
    } else if (entityId == m_Player.Id()) {
        m_LastDeathId = entityId;
        m_Falling = entityId;
        m_Player.Reset();
        // He stands on the floor the last enemy stood on: one below the enemy's after even kills.
        cull(m_TowerLevelIndex - JumpFloorOffset(m_DeadCount), -m_PlayerTowords, false);
        Lose();
    }
}

// Reached from OnDead when the full count is beaten, or from OnUpdate when no floor is left. The
// first result stands, so a later call of Win or Lose changes nothing.
void ClimbTowerMode::Win() {
    if (m_Result) return;
    m_Playing = false;
    Engine::Log::Info("The tower duel is won: {0} of {1} enemies down.", m_DeadCount, m_TotalEnemyCount);
    SoundExtension::PlaySound(TowerSounds::Win);
    m_Result = true;
    m_ResultWait = 0;
}

void ClimbTowerMode::Lose() {
    if (m_Result) return;
    m_Playing = false;
    Engine::Log::Info("The tower duel is lost after {0} of {1} enemies.", m_DeadCount, m_TotalEnemyCount);
    SoundExtension::PlaySound(TowerSounds::Lose);
    m_Result = false;
    // The wait starts from zero here, and OnUpdate adds to it until the panel opens.
    m_ResultWait = 0;
}

void ClimbTowerMode::ShowResult() {
    const bool won = m_Result.value_or(false);
    // Cleared so that OnUpdate does not open the panel again on the next frame; m_Playing is still
    // false, so the duel does not resume either.
    m_Result.reset();
    m_Falling = 0;
    // Finishing a run marks the hint as seen, even if the player never threw a dart.
    if (m_ShowHint || !HintSeen::Seen(HintSeen::Tower)) HintSeen::Mark(HintSeen::Tower);
    m_ShowHint = false;
    MiniGameResult result{.kind = ModeKind, .won = won, .titleTerm = won ? "UI.Tower.Win" : "UI.Tower.Lose",
                          .lineTerm = won ? "UI.Tower.WinLine" : "UI.Tower.LoseLine", .lineValue = m_DeadCount};
    // The share is the part of the enemies beaten, 3 of 5 giving 0.6. A count of zero gives 0
    // instead of a division by zero.
    const double share = m_TotalEnemyCount > 0 ? static_cast<double>(m_DeadCount) / m_TotalEnemyCount : 0;
    (void)KeepScreen(ResultForm::Open(std::move(result), share));
}

}  // namespace Korvath
