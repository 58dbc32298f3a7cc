// The floating damage number of a battle: the signed amount rises; a zoomed one
// first swells ("Zoom", which chains the inner text's "color"), then both texts
// fade and the effect hides itself. A free effect at the record's world position.
#pragma once

#include "engine/text/TextMesh.h"
#include "engine/tween/TweenAnimation.h"
#include "framework/entity/EntityManager.h"
#include "game/entities/effects/EffectEntity.h"

namespace Korvath {

class BloodTextEffect : public EffectEntity {
protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    Engine::Routine Play(bool zoom);

    Engine::TextMesh* m_TxtBlood = nullptr;
    Engine::TextMesh* m_TxtInnerBlood = nullptr;
    Engine::TweenAnimation* m_AnimationFade = nullptr;
    Engine::TweenAnimation* m_AnimationZoom = nullptr;
    Engine::TweenAnimation* m_AnimationInnerFade = nullptr;
    Engine::TweenAnimation* m_AnimationInnerColor = nullptr;
    Engine::TweenHandle m_Rise;
};

namespace EntityExtension {
void ShowEffectBloodText(Framework::EntityManager& entities, std::shared_ptr<BloodTextEffectData> data);
}

}  // namespace Korvath
