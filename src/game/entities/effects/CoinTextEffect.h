// The floating "+100" where income is collected: the amount on the outer and
// inner text, a rise, then both fades; the effect hides itself after the inner
// fade. A free effect at the record's world position.
#pragma once

#include "engine/text/TextMesh.h"
#include "engine/tween/TweenAnimation.h"
#include "framework/entity/EntityManager.h"
#include "game/entities/effects/EffectEntity.h"

namespace Korvath {

class CoinTextEffect : public EffectEntity {
protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    Engine::Routine Play();

    Engine::TextMesh* m_TxtCoin = nullptr;
    Engine::TextMesh* m_TxtInnerCoin = nullptr;
    Engine::TweenAnimation* m_AnimationFade = nullptr;
    Engine::TweenAnimation* m_AnimationInnerFade = nullptr;
    Engine::TweenHandle m_Rise;
};

namespace EntityExtension {
void ShowEffectCoinText(Framework::EntityManager& entities, std::shared_ptr<CoinTextEffectData> data);
}

}  // namespace Korvath
