/*
 * Floats an amount upward, fades it and hides, in a fixed sequence driven by Play. OnInit caches
 * the components, leaving the inner ones null when the child is missing, and OnShow fills the
 * texts before starting the routine. OnHide undoes the animation for the next use.
 */
#include "game/entities/effects/CoinTextEffect.h"

#include "game/entities/EntityExtension.h"
#include "game/entities/effects/FloatingText.h"
#include "game/entry/Constant.h"

namespace Korvath {

void CoinTextEffect::OnInit(const std::any& userData) {
    EffectEntity::OnInit(userData);
    Engine::Node& node = CachedNode();
    m_TxtCoin = node.GetComponent<Engine::TextMesh>();
    m_AnimationFade = FloatingText::FindOwnTween(node, "Fade");
    if (Engine::Node* inner = node.Find(FloatingText::InnerTextNode)) {
        m_TxtInnerCoin = inner->GetComponent<Engine::TextMesh>();
        m_AnimationInnerFade = FloatingText::FindOwnTween(*inner, "Fade");
    }
}

void CoinTextEffect::OnShow(const std::any& userData) {
    EffectEntity::OnShow(userData);
    const auto record = EntityData<CoinTextEffectData>();
    if (!record) return;
    CachedNode().SetPosition(record->Position);
    const std::string text = FloatingText::FormatAmount(record->Coin);
    if (m_TxtCoin) m_TxtCoin->SetText(text);
    if (m_TxtInnerCoin) m_TxtInnerCoin->SetText(text);
    StartRoutine(Play());
}

void CoinTextEffect::OnHide(bool isShutdown, const std::any& userData) {
    // The effect can be hidden before Play has finished, so the rise is stopped before the tweens
    // are rewound.
    m_Rise.Kill();
    FloatingText::RewindAll(CachedNode());
    EffectEntity::OnHide(isShutdown, userData);
}

Engine::Routine CoinTextEffect::Play() {
    m_Rise = FloatingText::Rise(CachedNode());
    // Fading begins after the rise has ended, not during it.
    co_await m_Rise.WaitForCompletion();
    if (m_AnimationFade) m_AnimationFade->Restart();
    if (m_AnimationInnerFade) m_AnimationInnerFade->Restart();
    // Both fades are already running here, so awaiting them in turn takes as long as the longer
    // one: if they lasted 0.3 and 0.5 seconds, the wait would be 0.5, not 0.8.
    if (m_AnimationFade) co_await m_AnimationFade->WaitForCompletion();
    if (m_AnimationInnerFade) co_await m_AnimationInnerFade->WaitForCompletion();
    HideSelf();
}

namespace EntityExtension {
void ShowEffectCoinText(Framework::EntityManager& entities, std::shared_ptr<CoinTextEffectData> data) {
    ShowEffect<CoinTextEffect>(entities, std::string(Constant::Configs::EffectsGroup), 90, std::move(data));
}
}  // namespace EntityExtension

}  // namespace Korvath
