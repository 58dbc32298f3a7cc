/*
 * Runs the battle as a game mode: entering starts the music and asks for the battle scene, which
 * is remembered once its show has succeeded. OnUpdate then polls that scene until it has an
 * outcome, and opens the result panel with the share to pay. The fight itself runs in the scene.
 */
#include "game/modes/battle/BattleMode.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/modes/ResultForm.h"
#include "game/modes/battle/BattleScene.h"
#include "game/session/SoundExtension.h"
#include "engine/core/Log.h"
#include "game/session/IGameController.h"

#include "framework/entity/ShowEntitySuccessEventArgs.h"

namespace Korvath {

void BattleMode::OnEnter(const std::any& /*userData*/) {
    Engine::Log::Info("The battle starts.");
    SoundExtension::PlayMusic(Constant::Music::Adventure);
    auto data = std::make_shared<GameSceneData>(EntityExtension::GenerateSerialId(), Constant::Entity::BattleScene);
    BattleScene::ShowBattleScene(std::move(data));
}

void BattleMode::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    const BattleScene* scene = Scene();
    if (m_ResultShown || scene == nullptr || !scene->Outcome()) return;
    // Raised before the panel opens: Open credits the reward, so it must not run again on the next
    // frame.
    m_ResultShown = true;
    const bool won = *scene->Outcome();
    // A loss pays by the waves blocked: one blocked out of four would give a share of 0.25.
    MiniGameResult result{.kind = ModeKind, .won = won, .titleTerm = won ? "UI.Battle.Win" : "UI.Battle.Lose",
                          .lineTerm = won ? "UI.Battle.WinLine" : "UI.Battle.LoseLine", .lineValue = scene->Standing()};
    (void)KeepScreen(ResultForm::Open(std::move(result), won ? 1.0 : static_cast<double>(scene->Blocked()) / BattleScene::Waves));
}

void BattleMode::OnLeave(bool /*isShutdown*/) { m_BattleScene.Reset(); }

BattleScene* BattleMode::Scene() const { return m_BattleScene.Get(); }

void BattleMode::OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& shown) {
    if (dynamic_cast<BattleScene*>(shown.Logic) != nullptr) m_BattleScene.Set(shown.EntityId);
}

}  // namespace Korvath
