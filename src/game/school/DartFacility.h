// The dart stake: it shakes each time a dart of its trainee lands.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "game/school/Facility.h"

namespace Korvath {

class DartFacility final : public Facility {
public:
    // Restarts the shake from its start, so hits in a row each shake it.
    void PlayAnimationShake();
protected:
    void OnInit(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    [[nodiscard]] const char* NameFormat() const override { return "Dart Facility [{0}]"; }

private:
    Engine::TweenAnimation* m_AnimationShake = nullptr;
};

}  // namespace Korvath
