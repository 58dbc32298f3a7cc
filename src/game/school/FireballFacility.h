// The fireball wall: it flashes each time a fireball of its trainee hits.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "game/school/Facility.h"

namespace Korvath {

class FireballFacility final : public Facility {
public:
    // Completes a running flash before restarting it, so flashes never stack.
    void PlayEffectFire();
protected:
    void OnInit(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    [[nodiscard]] const char* NameFormat() const override { return "Fireball Facility [{0}]"; }

private:
    Engine::TweenAnimation* m_AnimationColor = nullptr;
};

}  // namespace Korvath
