#include "game/agents/AnimateEntity.h"

namespace Korvath {

void AnimateEntity::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_CachedAnimation = CachedNode().GetComponent<Engine::Animator>();
}

void AnimateEntity::Rebind() const {
    if (m_CachedAnimation != nullptr) m_CachedAnimation->SetController(m_CachedAnimation->Controller());
}

Engine::WaitUntil AnimateEntity::WaitForAnimationCompleted(std::string animationName) const {
    // The animator lives on this entity's node, which outlives every routine the
    // entity owns.
    return Engine::WaitUntil{[animator = m_CachedAnimation, name = std::move(animationName)] {
        return animator == nullptr || animator->IsStateCompleted(name);
    }};
}

}  // namespace Korvath
