// The tower duel. Two towers stand side by side; the player faces one, an
// enemy walks onto a floor of it, and a tap throws a dart along the swinging
// aim line. A hit knocks the enemy off and kills it: the player jumps onto its
// floor and turns to the other tower, where the next enemy comes, one floor
// higher after every second kill. A miss lets the enemy throw back, straight
// at the player, which kills him. The Tower row's kills win; the mini-games'
// result panel ends either way (after the fall, so the fall is seen), and the
// back key returns to the school at any moment.
//
// Each enemy is harder than the last, as the Tower row says: the aim swings
// faster, and an enemy kept waiting at its spot longer than its patience
// throws first. A first visit shows a hint until its first throw.
//
// Everything is reached by id (the scene, the screen, the player, the enemy);
// the towers come from the Tower row with the smallest id.
//
// A right click is a debugging jump, built only into debug builds: it counts
// the current enemy as beaten and the duel goes on from the floor above, as a
// kill would (jumping onto the enemy's own spot would leave every later dart
// missing, with neither side able to win).
#pragma once

#include "game/entities/EntityRef.h"
#include "game/session/BaseMode.h"
#include "framework/event/EventSubscription.h"

#include "engine/core/Math.h"

#include <optional>

namespace Korvath {

class DartHideEventArgs;
class DRTower;
class Enemy;
class Player;
class SplinePath;
class TowerForm;
class TowerScene;

class ClimbTowerMode final : public BaseMode {
public:
    static constexpr GameModeKind ModeKind = GameModeKind::ClimbTower;
#ifdef NDEBUG
    static constexpr bool DebugJumpBuilt = false;
#else
    static constexpr bool DebugJumpBuilt = true;
#endif
    // After an even number of kills above one the player lands a floor below
    // the next enemy's: the floor the last enemy stood on.
    [[nodiscard]] static int JumpFloorOffset(int deadCount) { return deadCount % 2 == 0 && deadCount > 1 ? 1 : 0; }

    [[nodiscard]] GameModeKind Kind() const override { return ModeKind; }
    [[nodiscard]] bool Ready() const override { return true; }
    // Whether the right click's jump works (as built by default; a test tries both).
    void SetDebugJump(bool enabled) { m_DebugJump = enabled; }

    [[nodiscard]] const DRTower* CurrentLevel() const { return m_CurrentLevel; }
    [[nodiscard]] TowerScene* Scene() const;
    [[nodiscard]] TowerForm* Form() const;
    [[nodiscard]] Player* GetPlayer() const;
    [[nodiscard]] Enemy* GetEnemy() const;
    [[nodiscard]] int PlayerEntityId() const { return m_Player.Id(); }
    [[nodiscard]] int EnemyEntityId() const { return m_Enemy.Id(); }
    [[nodiscard]] int TowerLevelIndex() const { return m_TowerLevelIndex; }
    // +1: the player faces the left tower; -1: the right one.
    [[nodiscard]] int PlayerTowords() const { return m_PlayerTowords; }
    [[nodiscard]] int DeadCount() const { return m_DeadCount; }
    [[nodiscard]] int TotalEnemyCount() const { return m_TotalEnemyCount; }
    [[nodiscard]] bool Playing() const { return m_Playing; }
    // How long the current enemy has stood ready with the player aiming at it.
    [[nodiscard]] float EnemyWaited() const { return m_EnemyWaited; }
    // The longest a result waits for the fall it follows.
    static constexpr float FallSeconds = 2.5f;
    static constexpr float WinPause = 0.8f;

    void ShowPlayer(const Engine::Vector3& position, int direction);
    void ShowEnemy(const Engine::Vector3& position, const Engine::Vector3& readyPosition, int direction);

protected:
    void OnEnter(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;
    void OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& shown) override;

private:
    void OnDead(int entityId);
    void OnDartHide(const DartHideEventArgs& e);
    // Shows the next enemy (after the jump once the player has killed); false when the towers have no floor for it.
    [[nodiscard]] bool NextEnemy();
    void HandleInput();
    void DebugJump();
    [[nodiscard]] SplinePath* JumpPath() const;
    void Win();
    void Lose();
    void WaitForEnemy(float elapsed);
    void ShowResult();

    const DRTower* m_CurrentLevel = nullptr;
    EntityRef<TowerScene> m_TowerScene;
    EntityRef<Player> m_Player;
    EntityRef<Enemy> m_Enemy;
    bool m_DebugJump = DebugJumpBuilt;
    float m_EnemyWaited = 0;
    bool m_ShowHint = false;
    // A decided duel shows its result once the last fall has played (or after FallSeconds).
    std::optional<bool> m_Result;
    float m_ResultWait = 0;
    int m_Falling = 0;
    int m_TowerLevelIndex = 0;
    int m_PlayerTowords = -1;
    int m_DeadCount = 0;
    bool m_Playing = false;
    int m_TotalEnemyCount = 0;
    // The duellist whose death was handled last and whose dart has not been told yet.
    int m_LastDeathId = 0;
    Framework::EventSubscription m_DeadSubscription, m_DartHideSubscription;
};

}  // namespace Korvath
