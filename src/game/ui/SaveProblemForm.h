// The panel shown over a new school when the saved game could not be read at
// start: why, which file, and two ways on. Start over sets the unreadable file
// aside (renamed, never deleted) and keeps the school played since in a new one;
// playing on (the close button, or the back key) saves nothing, and the
// resource bar keeps saying so. The old file stays as it was until the player
// chooses to start over.
#pragma once

#include "game/ui/BaseAnimateForm.h"

#include <string>

namespace Korvath {

class SaveProblemForm final : public BaseAnimateForm {
public:
    // Fields: btnClose (play on without saving), btnStartOver, txtReason,
    // txtFile (node paths).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    // Sets the file aside and saves from now on; on failure the panel stays
    // and shows why. Whether the game saves again.
    bool StartOver();

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    void ShowReason(const std::string& reason);

    Engine::NodeHandle m_BtnStartOver, m_TxtReason, m_TxtFile;
};

}  // namespace Korvath
