// The school's staff characters and the base of the mini-games' characters:
// dressed in the sprites of their role and attached where an area or an arena
// places them. They play small fixed animation loops, no state machine.
#pragma once

#include "engine/routine/RoutineHost.h"
#include "game/agents/AnimateEntity.h"
#include "game/agents/RoleConfigs.h"

#include <memory>

namespace Korvath {

class Trainer : public AnimateEntity {
public:
    [[nodiscard]] int Index() const { return m_Data ? m_Data->Index : -1; }
    [[nodiscard]] const DRRole* Role() const { return m_Data ? m_Data->Role : nullptr; }

    [[nodiscard]] virtual bool ShouldChangeImage() const { return true; }
    // Head, body, both arms, both legs from the role's four Icon names.
    void ChangeImages(const DRRole& role);

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    [[nodiscard]] Engine::RoutineHost& Routines() const { return *m_Routines; }
    void SetBool(std::string_view name, bool value) const;
    void SetFloat(std::string_view name, float value) const;

    std::shared_ptr<TrainerData> m_Data;

private:
    RoleConfigs* m_RoleConfigs = nullptr;
    Engine::RoutineHost* m_Routines = nullptr;
};

}  // namespace Korvath
