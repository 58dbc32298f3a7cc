#include "game/school/FireballFacility.h"

namespace Korvath {

void FireballFacility::OnInit(const std::any& userData) {
    Facility::OnInit(userData);
    if (Engine::Node* wall = CachedNode().Find("Room1_Facility")) {
        BindPicture(wall->GetComponent<Engine::SpriteRenderer>());
        m_AnimationColor = wall->GetComponent<Engine::TweenAnimation>();
    }
}

void FireballFacility::PlayEffectFire() {
    if (m_AnimationColor == nullptr) return;
    // Completing first puts the wall back to its colour before the new flash.
    if (m_AnimationColor->IsPlaying()) m_AnimationColor->Complete();
    m_AnimationColor->Restart();
}

void FireballFacility::OnHide(bool isShutdown, const std::any& userData) {
    Facility::OnHide(isShutdown, userData);
    if (m_AnimationColor != nullptr) m_AnimationColor->Rewind();
}

}  // namespace Korvath
