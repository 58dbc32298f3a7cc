// A fighter of the battle: a trainee (left side) or an enemy (right side) in
// the look of its role row, attached to the battle scene at its slot. It walks
// in straight lines between the scene's points, plays its attack and defence
// on command, carries a health bar that always reads left to right whichever
// way the fighter faces, and can be frozen mid-move. Lower fighters draw in
// front while they walk.
#pragma once

#include "game/agents/AIEntity.h"
#include "game/entities/EntityData.h"
#include "game/entities/EntityRef.h"

#include "engine/render/SortingGroup.h"
#include "engine/routine/RoutineHost.h"

#include <memory>

namespace Korvath {

class ProgressBar;
class RoleConfigs;

class BattleRole : public AIEntity {
public:
    // The rig stands on its feet, so the bar floats over the head (role units,
    // before the fighter's own scale).
    static constexpr Engine::Vector3 HealthBarPosition{0, 1.85f, 0};
    static constexpr Engine::Vector3 HealthBarScale{0.9f, 1, 0};

    [[nodiscard]] std::shared_ptr<BattleRoleData> Data() const { return m_Data; }
    [[nodiscard]] bool IsEnemy() const { return m_Data != nullptr && m_Data->IsEnemy; }
    [[nodiscard]] int Index() const { return m_Data != nullptr ? m_Data->Index : -1; }
    [[nodiscard]] bool Attacking() const { return m_Attacking; }
    // Null until the bar has attached, and after it has gone.
    [[nodiscard]] ProgressBar* HealthBar() const;
    [[nodiscard]] bool Paused() const;

    // Started by the battle scene on this role's own routines: they end when it hides.
    void StartAttack(int level);
    void StartDefense();
    // Knocked down: the fighter topples away from the hit and is hidden once it lies still.
    void StartFall();
    [[nodiscard]] bool Falling() const { return m_Falling; }
    static constexpr float FallSeconds = 0.5f;
    static constexpr float LieSeconds = 0.6f;

    void MoveWithoutPathFinding(float speed, int targetIndex, std::span<const Engine::Vector3> targets) override;
    using AIEntity::MoveWithoutPathFinding;
    using AIEntity::LookAt;
    void LookAt(int direction) override;
    void Turn();
    // Freezes the animator (and with it any attack waiting on it) until Resume.
    void Pause() const;
    void Resume() const;
    void UpdateProgress(float progress) const;

    // Lower on screen draws in front: −(y × 10), truncated towards zero.
    [[nodiscard]] static int SortingOrderFor(float y);

    // Shown in "Trainees" at priority 80 from its role's template.
    static void ShowBattleRole(std::shared_ptr<BattleRoleData> data);

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;
    void OnTargetReached() override;
    void OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) override;
    void OnDetached(Framework::EntityLogic& child, const std::any& userData) override;

private:
    Engine::Routine AttackCor(int level);
    Engine::Routine DefenseCor();
    Engine::Routine FallCor();
    void SetBool(std::string_view name, bool value) const;
    void SetFloat(std::string_view name, float value) const;
    void FaceHealthBar() const;
    void UpdateSortingOrder() const;

    std::shared_ptr<BattleRoleData> m_Data;
    bool m_Attacking = false;
    bool m_Falling = false;
    RoleConfigs* m_RoleConfigs = nullptr;
    Engine::SortingGroup* m_SortingGroup = nullptr;
    Engine::RoutineHost* m_Routines = nullptr;
    EntityRef<ProgressBar> m_ProgressBar;
};

}  // namespace Korvath
