// A character with an animator controller. The animator on the character's own
// node is cached once at init and never replaced, so routines can wait on it for
// as long as the entity lives.
#pragma once

#include "game/entities/Entity.h"

#include "engine/anim/Animator.h"
#include "engine/routine/Routine.h"

#include <string>

namespace Korvath {

class AnimateEntity : public Entity {
public:
    // Null when the template carries no animator.
    [[nodiscard]] Engine::Animator* CachedAnimation() const { return m_CachedAnimation; }

    // True once the named state has played to its end on the animator (no
    // transition running). Set the parameter that starts the state first. With no
    // animator there is nothing to wait for, so the condition holds at once.
    [[nodiscard]] Engine::WaitUntil WaitForAnimationCompleted(std::string animationName) const;

    // Every parameter back to its default and the default state playing, as on a
    // freshly made character: a pooled one shown again keeps its last pose otherwise.
    void Rebind() const;

protected:
    void OnInit(const std::any& userData) override;

private:
    Engine::Animator* m_CachedAnimation = nullptr;
};

}  // namespace Korvath
