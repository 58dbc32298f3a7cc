// The battle's call screen: one button that calls the next trainee onto the
// field. The battle scene opens it while a squad is being called and closes it
// once every slot is filled.
#pragma once

#include "game/ui/BaseAnimateForm.h"

namespace Korvath {

class CallForm final : public BaseAnimateForm {
public:
    // Fields: btnCall (node path of the call button) and those of BaseAnimateForm.
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;
    [[nodiscard]] Engine::Button* BtnCall() const;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    Engine::NodeHandle m_BtnCall;
};

}  // namespace Korvath
