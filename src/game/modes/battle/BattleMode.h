// The scripted battle mini-game, entered and left with the resource bar's
// switch. The mode shows the battle scene, which runs the fight, and once the
// fight is decided the mini-games' result panel (a win pays in full, a loss a
// little); leaving hides everything it showed. The back key returns to the
// school at any moment.
#pragma once

#include "game/entities/EntityRef.h"
#include "game/session/BaseMode.h"

namespace Korvath {

class BattleScene;

class BattleMode final : public BaseMode {
public:
    static constexpr GameModeKind ModeKind = GameModeKind::Battle;

    [[nodiscard]] GameModeKind Kind() const override { return ModeKind; }
    [[nodiscard]] bool Ready() const override { return true; }

    // The shown battle scene, or null until its show has succeeded.
    [[nodiscard]] BattleScene* Scene() const;

protected:
    void OnEnter(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;
    void OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& shown) override;

private:
    EntityRef<BattleScene> m_BattleScene;
    bool m_ResultShown = false;
};

}  // namespace Korvath
