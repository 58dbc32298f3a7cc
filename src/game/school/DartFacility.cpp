/*
 * Binds the stake node's sprite as the picture that decorations replace and uses the same node's
 * tween as the shake; without that node there is no shake to play.
 */
#include "game/school/DartFacility.h"

namespace Korvath {

void DartFacility::OnInit(const std::any& userData) {
    Facility::OnInit(userData);
    if (Engine::Node* stake = CachedNode().Find("Room1_Facility")) {
        BindPicture(stake->GetComponent<Engine::SpriteRenderer>());
        m_AnimationShake = stake->GetComponent<Engine::TweenAnimation>();
    }
}

void DartFacility::PlayAnimationShake() {
    if (m_AnimationShake == nullptr) return;
    m_AnimationShake->Restart();
}

void DartFacility::OnHide(bool isShutdown, const std::any& userData) {
    Facility::OnHide(isShutdown, userData);
    if (m_AnimationShake != nullptr) m_AnimationShake->Rewind();
}

}  // namespace Korvath
