#include "game/modes/battle/BattleMode.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/modes/battle/BattleScene.h"
#include "game/session/IGameController.h"

#include "framework/entity/ShowEntitySuccessEventArgs.h"

namespace Korvath {

void BattleMode::OnEnter(const std::any& /*userData*/) {
    auto data = std::make_shared<GameSceneData>(EntityExtension::GenerateSerialId(), Constant::Entity::BattleScene);
    BattleScene::ShowBattleScene(std::move(data));
}

void BattleMode::OnLeave(bool /*isShutdown*/) { m_BattleScene.Reset(); }

BattleScene* BattleMode::Scene() const { return m_BattleScene.Get(); }

void BattleMode::OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& shown) {
    if (dynamic_cast<BattleScene*>(shown.Logic) != nullptr) m_BattleScene.Set(shown.EntityId);
}

}  // namespace Korvath
