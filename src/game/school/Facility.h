// One training station of an arena: a dart stake, a fireball wall or a
// double-strike plate. The arena lends it to one trainee at a time; the trainee
// stands on its "Position" node. A facility shown by a capacity upgrade is
// building until its build sequence ends and is never lent meanwhile.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/RoutineHost.h"
#include "framework/entity/EntityManager.h"
#include "game/data/DRDecorate.h"
#include "game/entities/Entity.h"

#include <memory>

namespace Korvath {

class Facility : public Entity {
public:
    [[nodiscard]] int Index() const { return m_Data ? m_Data->Index : -1; }
    [[nodiscard]] Engine::Vector3 TrainingPosition() const;
    [[nodiscard]] bool Building() const { return m_Building; }
    [[nodiscard]] bool InUsing() const { return m_InUsing; }
    void SetInUsing(bool inUsing) { m_InUsing = inUsing; }

    // The build sequence has ended: the facility may be lent.
    void HideEffectBuilt() { m_Building = false; }

    virtual void StartAction() {}
    virtual void StopAction() {}
    // Only facility decorations change a facility; with playEffect a decoration
    // effect plays on it first.
    virtual void ApplyDecoration(const DRDecorate& decoration, bool playEffect);

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    // "Facility [{0}]" and its kinds' names.
    [[nodiscard]] virtual const char* NameFormat() const { return "Facility [{0}]"; }

    // The kinds show their decoration on one picture; its authored sprite comes
    // back on hide.
    void BindPicture(Engine::SpriteRenderer* picture);

    std::shared_ptr<FacilityData> m_Data;

private:
    Engine::SpriteRenderer* m_Picture = nullptr;
    std::shared_ptr<const Engine::Sprite> m_OriginalPicture;  // kept at the first replacement
    Engine::Node* m_TransPosition = nullptr;
    Engine::RoutineHost* m_Routines = nullptr;
    bool m_InUsing = false;
    bool m_Building = false;
};

// Shows the facility kind of the record's build row: Dart, Fireball or Double,
// the plain Facility for any other kind.
void ShowFacility(Framework::EntityManager& entities, std::shared_ptr<FacilityData> data);

}  // namespace Korvath
