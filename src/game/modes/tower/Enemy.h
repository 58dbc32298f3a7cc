// An enemy of the duel: placed on its floor's "Born" point, it walks there
// horizontally at m_MoveSpeed to its ready point and stands; after the
// player's miss it throws back (the mode aims it straight at the player).
#pragma once

#include "game/modes/tower/TargetableEntity.h"

namespace Korvath {

class Enemy : public TargetableEntity {
public:
    static constexpr float ArriveDistance = 0.2f;

    // Standing at its spot.
    [[nodiscard]] bool Ready() const { return m_Ready; }
    [[nodiscard]] int GetTowerAttackLevel() const override { return 1; }

    // Shown in "Background" at priority 90 from the Entity table's row of the record (type 15).
    static void ShowEnemy(std::shared_ptr<TargetableEntityData> data);

protected:
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;
    [[nodiscard]] int BodyLayer() const override;

private:
    bool m_Ready = false;
    float m_MoveSpeed = 4.5f;
    Engine::Vector3 m_ReadyPosition;
};

}  // namespace Korvath
