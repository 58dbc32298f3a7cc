/*
 * Shows a coin burst and a floating amount at the same position, as two independent effects with
 * their own serial ids.
 */
#include "game/entities/effects/PaidCoins.h"

#include "game/entities/EntityExtension.h"
#include "game/entities/effects/CoinEffect.h"
#include "game/entities/effects/CoinTextEffect.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/IGameController.h"

#include <memory>

namespace Korvath {

void ShowPaidCoins(const Engine::Vector3& position, double coin) {
    // Only a running session in which nobody watches suppresses the effects; with no session at
    // all they are still shown. Returning here also avoids using up serial ids.
    if (const IGameController* session = IGameController::Instance(); session != nullptr && session->NobodyWatches()) return;
    auto burst = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), Constant::Entity::EffectCoin);
    burst->Position = position;
    EntityExtension::ShowEffectCoin(GameEntry::Entity(), std::move(burst));
    auto amount = std::make_shared<CoinTextEffectData>(EntityExtension::GenerateSerialId(), Constant::Entity::EffectCoinText, coin);
    amount->Position = position;
    amount->Scale = {1, 1, 1};
    EntityExtension::ShowEffectCoinText(GameEntry::Entity(), std::move(amount));
}

}  // namespace Korvath
