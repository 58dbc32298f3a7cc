// The battle's attack screen: one button; each press sends the squad's
// fireballs. The battle scene closes it on the second press.
#pragma once

#include "game/ui/BaseAnimateForm.h"

namespace Korvath {

class AttackForm final : public BaseAnimateForm {
public:
    // Fields: btnAttack (node path of the attack button) and those of BaseAnimateForm.
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;
    [[nodiscard]] Engine::Button* BtnAttack() const;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    Engine::NodeHandle m_BtnAttack;
};

}  // namespace Korvath
