// The battle's defence: as the enemies throw, a ring closes on a circle over
// the field and the player taps (anywhere) as they meet. A tap within
// HalfWindow of the close blocks the throw; a tap too early, too late or none
// at all lets it through. The press counts, not the release, and only the
// first one. The form answers once (DefendEventArgs) and closes itself; on a
// first visit it carries a one-line hint.
#pragma once

#include "engine/scene/Node.h"
#include "game/ui/GuiForm.h"

namespace Korvath {

class PressEventButton;

class DefendForm final : public GuiForm {
public:
    // The ring starts this many times the circle's size and closes on it in CloseSeconds.
    static constexpr float StartScale = 2.6f;
    static constexpr float CloseSeconds = 0.9f;
    static constexpr float HalfWindow = 0.15f;
    // How long the answer stays on screen before the form closes.
    static constexpr float AnswerSeconds = 0.35f;

    // Fields: ring, target, tapArea, hint (node paths).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    [[nodiscard]] bool Answered() const { return m_Answered; }
    [[nodiscard]] float Elapsed() const { return m_Elapsed; }
    [[nodiscard]] bool HintShown() const { return m_Hint && m_Hint->ActiveSelf(); }
    [[nodiscard]] Engine::Node* TapArea() const { return m_TapArea.Get(); }

protected:
    void OnInit(const std::any& userData) override;
    // userData: true to show the hint.
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    void Answer(bool blocked, float offset);

    Engine::NodeHandle m_Ring, m_Target, m_TapArea, m_Hint;
    float m_Elapsed = 0;
    bool m_Answered = false;
    float m_CloseIn = -1;
};

}  // namespace Korvath
