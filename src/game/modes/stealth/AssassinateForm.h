// The stealth run's screen: the hide button (held: the hero hides, through its
// PressEventButton), the strike button (it acts on the press; it lights up when
// the mode says a strike can land, and a press at any other moment shows "Too
// early!"), the back button, the rain over the street, and on a first visit a
// one-line hint. The back button returns to the school (Escape does too,
// through the mode); the run's end is the mini-games' result panel.
//
// While open it flashes lightning: every 2 to 4 s the global light ramps
// 0.23 → 0.83 → 0.33 → 0.83 → 0.23 in four steps of 0.175 s. The rain stops for
// good once the camera's x reaches 11.
#pragma once

#include "engine/scene/Node.h"
#include "game/ui/GuiForm.h"

#include <array>

namespace Korvath::Framework { class ComponentRegistry; }

namespace Korvath {

class PressEventButton;

class AssassinateForm final : public GuiForm {
public:
    static constexpr float RainStopX = 11;
    static constexpr float RampSeconds = 0.175f;
    static constexpr std::array<float, 5> LightningLevels{0.23f, 0.83f, 0.33f, 0.83f, 0.23f};
    static constexpr float TooEarlySeconds = 0.7f;

    // Fields: shiftButton, attackButton, backButton, pRain, hint, tooEarly (node paths).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    // The strike button's look: lit while a strike would land.
    void SetAttackReady(bool ready);
    void ShowTooEarly();
    void ShowHint(bool shown);
    // Hide and Strike, there while the run is played.
    void ShowActions(bool shown);

    [[nodiscard]] bool AttackReady() const { return m_AttackReady; }
    // A finger is on the hide button / on the strike button.
    [[nodiscard]] bool HideHeld() const;
    [[nodiscard]] bool StrikeHeld() const;
    [[nodiscard]] bool RainShown() const;
    [[nodiscard]] bool HintShown() const;
    [[nodiscard]] bool TooEarlyShown() const;
    [[nodiscard]] Engine::Node* ShiftButton() const { return m_ShiftButton.Get(); }
    [[nodiscard]] Engine::Node* AttackButton() const { return m_AttackButton.Get(); }
    [[nodiscard]] Engine::Node* BackButton() const { return m_BackButton.Get(); }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    void BackToSchool();
    [[nodiscard]] PressEventButton* PressOn(const Engine::NodeHandle& node) const;
    Engine::Routine Lightning();

    Engine::NodeHandle m_ShiftButton, m_AttackButton, m_BackButton, m_PRain, m_Hint, m_TooEarly;
    bool m_AttackReady = false;
    float m_TooEarlyLeft = 0;
};

void RegisterStealthComponentTypes(Framework::ComponentRegistry& registry);

}  // namespace Korvath
