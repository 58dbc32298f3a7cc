#include "game/modes/battle/BattleMode.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/modes/battle/BattleScene.h"
#include "game/session/IGameController.h"

#include "framework/entity/ShowEntitySuccessEventArgs.h"

namespace Korvath {

void BattleMode::OnEnter(const std::any& userData) {
    BaseMode::OnEnter(userData);
    auto data = std::make_shared<GameSceneData>(EntityExtension::GenerateSerialId(), Constant::Entity::BattleScene);
    BattleScene::ShowBattleScene(std::move(data));
}

void BattleMode::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseMode::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!GameEntry::Engine().Input().BackPressed()) return;
    // Entering the school destroys this mode: nothing may touch it afterwards.
    if (IGameController* controller = IGameController::Instance()) controller->EnterBusinessMode();
}

void BattleMode::OnLeave(bool isShutdown) {
    BaseMode::OnLeave(isShutdown);
    GameEntry::Entity().HideAllLoadedEntities();
    GameEntry::Entity().HideAllLoadingEntities();
    m_BattleSceneId = 0;
}

BattleScene* BattleMode::Scene() const {
    return m_BattleSceneId == 0 ? nullptr : dynamic_cast<BattleScene*>(GameEntry::Entity().GetEntity(m_BattleSceneId));
}

void BattleMode::OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& shown) {
    BaseMode::OnShowEntitySuccess(shown);
    if (dynamic_cast<BattleScene*>(shown.Logic) != nullptr) m_BattleSceneId = shown.EntityId;
}

}  // namespace Korvath
