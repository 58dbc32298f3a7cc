// The arena every kind is shown with. Its facilities sit in the slots of
// ArenaConfigs in attach order; a capacity upgrade builds the new ones one by
// one beside each other while the arena keeps training, and a facility still
// being built is never lent.
#pragma once

#include "framework/entity/EntityManager.h"
#include "game/school/BaseArena.h"
#include "game/school/Facility.h"

#include <map>
#include <optional>
#include <vector>

namespace Korvath {

class NotFixedArena final : public BaseArena {
public:
    [[nodiscard]] bool HasFreePosition() const override;
    [[nodiscard]] Facility* StartTraining(const Entity& trainee) override;
    void StopTraining(const Entity& trainee) override;
    // The facility lent to the trainee, or none.
    [[nodiscard]] Facility* GetFaility(const Entity& trainee) const;
    void UpgradeArena(int attribute, int level) override;
    void ApplyDecoration(const DRDecorate& decoration, bool playEffect) override;
    void ChangeDecorations(const std::map<int, Facility*>& facilities, const DRDecorate& decoration, bool playEffect);

    [[nodiscard]] const std::map<int, Facility*>& Facilities() const { return m_Facilities; }
    [[nodiscard]] int BuildingFacilityCount() const { return static_cast<int>(m_Building.size()); }

protected:
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) override;
    void OnDetached(Framework::EntityLogic& child, const std::any& userData) override;

private:
    void ShowFacility(int index, bool isBuilding);
    [[nodiscard]] std::string SlotPath(int index) const;
    Engine::Routine AddFacilities(const DRArena* row);
    Engine::Routine BuildFacility(int index);

    std::optional<Engine::RoutineHandle> m_AddFacilitiesCor;
    std::optional<int> m_BuildingSoundId;
    const DRDecorate* m_FacilityDecoration = nullptr;
    std::map<int, Facility*> m_Facilities;
    // Facility slots whose build sequence has started and not ended, with the id
    // of their build effect (0 until it is shown).
    std::map<int, int> m_Building;
    std::map<int, int> m_TrainingTraineeId;
};

void ShowNotFixedArena(Framework::EntityManager& entities, std::shared_ptr<ArenaData> data);

}  // namespace Korvath
