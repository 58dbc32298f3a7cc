// The scripted battle mini-game, entered and left with the resource bar's
// switch. The mode only shows the battle scene, which runs the fight; leaving
// hides everything it showed. The back key returns to the school at any moment.
#pragma once

#include "game/session/BaseMode.h"

namespace Korvath {

class BattleScene;

class BattleMode final : public BaseMode {
public:
    [[nodiscard]] bool Ready() const override { return true; }
    void OnEnter(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

    // The shown battle scene, or null until its show has succeeded.
    [[nodiscard]] BattleScene* Scene() const;

protected:
    void OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& shown) override;

private:
    int m_BattleSceneId = 0;
};

}  // namespace Korvath
