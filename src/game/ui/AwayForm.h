// The "while you were away" panel, opened once the school has caught up with
// the time the game was closed: how long that was, the coins it earned (already
// credited when the panel opens) and the trainees it served. Collect, the close
// path and the back key all just close it.
#pragma once

#include "game/ui/BaseAnimateForm.h"

namespace Korvath {

class AwayForm final : public BaseAnimateForm {
public:
    // Fields: btnClose (the collect button), txtTime, txtCoins, txtTrainees (node paths).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

protected:
    void OnOpen(const std::any& userData) override;

private:
    Engine::NodeHandle m_TxtTime, m_TxtCoins, m_TxtTrainees;
};

}  // namespace Korvath
