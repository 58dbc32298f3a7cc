/*
 * Runs a floating number from show to hide in one routine. OnInit caches the texts and tweens of
 * the node and its inner child; OnShow places the node, writes the amount into both texts and
 * starts Play, which ends by hiding the effect. OnHide stops the rise and rewinds the tweens, so
 * that a reused instance does not start from a faded or swollen state.
 */
#include "game/entities/effects/BloodTextEffect.h"

#include "game/entities/EntityExtension.h"
#include "game/entities/effects/FloatingText.h"
#include "game/entry/Constant.h"

namespace Korvath {

void BloodTextEffect::OnInit(const std::any& userData) {
    EffectEntity::OnInit(userData);
    Engine::Node& node = CachedNode();
    m_TxtBlood = node.GetComponent<Engine::TextMesh>();
    m_AnimationFade = FloatingText::FindOwnTween(node, "Fade");
    m_AnimationZoom = FloatingText::FindOwnTween(node, "Zoom");
    if (Engine::Node* inner = node.Find(FloatingText::InnerTextNode)) {
        m_TxtInnerBlood = inner->GetComponent<Engine::TextMesh>();
        m_AnimationInnerFade = FloatingText::FindOwnTween(*inner, "Fade");
        m_AnimationInnerColor = FloatingText::FindOwnTween(*inner, "color");
    }
}

void BloodTextEffect::OnShow(const std::any& userData) {
    EffectEntity::OnShow(userData);
    const auto record = EntityData<BloodTextEffectData>();
    if (!record) return;
    CachedNode().SetPosition(record->Position);
    const std::string text = FloatingText::FormatAmount(record->Health);
    if (m_TxtBlood) m_TxtBlood->SetText(text);
    if (m_TxtInnerBlood) m_TxtInnerBlood->SetText(text);
    StartRoutine(Play(record->Zoom));
}

void BloodTextEffect::OnHide(bool isShutdown, const std::any& userData) {
    // A hide can arrive while the rise is still running; killing it first keeps it from moving the
    // node after the rewind.
    m_Rise.Kill();
    FloatingText::RewindAll(CachedNode());
    EffectEntity::OnHide(isShutdown, userData);
}

Engine::Routine BloodTextEffect::Play(bool zoom) {
    // Started without waiting, so the rise runs alongside the swell.
    m_Rise = FloatingText::Rise(CachedNode());
    if (zoom && m_AnimationZoom) {
        m_AnimationZoom->Restart();
        co_await m_AnimationZoom->WaitForCompletion();
        // Awaited without a Restart, because the swell sets it off.
        if (m_AnimationInnerColor) co_await m_AnimationInnerColor->WaitForCompletion();
    }
    co_await m_Rise.WaitForCompletion();
    // Both fades start before either is awaited, so they run together and the hide waits for the
    // slower one.
    if (m_AnimationFade) m_AnimationFade->Restart();
    if (m_AnimationInnerFade) m_AnimationInnerFade->Restart();
    if (m_AnimationFade) co_await m_AnimationFade->WaitForCompletion();
    if (m_AnimationInnerFade) co_await m_AnimationInnerFade->WaitForCompletion();
    HideSelf();
}

namespace EntityExtension {
void ShowEffectBloodText(Framework::EntityManager& entities, std::shared_ptr<BloodTextEffectData> data) {
    ShowEffect<BloodTextEffect>(entities, std::string(Constant::Configs::EffectsGroup), 90, std::move(data));
}
}  // namespace EntityExtension

}  // namespace Korvath
