// The stealth run's screen: the hide button (held: the hero hides, through its
// PressEventButton), the attack button (interactable only when the mode says a
// strike can land), the back button, the rain over the street, and the result
// panel with its win and lose presentations and the button back to the school.
// The back button and the result's button return to the school (Escape does
// too, through the mode).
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

class AssassinateForm final : public GuiForm {
public:
    static constexpr float RainStopX = 11;
    static constexpr float RampSeconds = 0.175f;
    static constexpr std::array<float, 5> LightningLevels{0.23f, 0.83f, 0.33f, 0.83f, 0.23f};

    // Fields: shiftButton, attackButton, backButton, rewardButton, panelResult,
    // win and lose (the panel's two presentations, each with the tween named
    // winAnim / loseAnim), pRain (node paths); winAnim and loseAnim (tween ids).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    void ShowSuccessPanel();
    void ShowLosePanel();
    void SetAttackInteractable(bool interactable);

    [[nodiscard]] bool AttackInteractable() const;
    // A finger is on the hide button.
    [[nodiscard]] bool HideHeld() const;
    [[nodiscard]] bool RainShown() const;
    [[nodiscard]] bool ResultShown() const;
    [[nodiscard]] Engine::Node* ShiftButton() const { return m_ShiftButton.Get(); }
    [[nodiscard]] Engine::Node* AttackButton() const { return m_AttackButton.Get(); }
    [[nodiscard]] Engine::Node* BackButton() const { return m_BackButton.Get(); }
    [[nodiscard]] Engine::Node* RewardButton() const { return m_RewardButton.Get(); }
    [[nodiscard]] Engine::Node* WinPresentation() const { return m_Win.Get(); }
    [[nodiscard]] Engine::Node* LosePresentation() const { return m_Lose.Get(); }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    void BackToSchool();
    [[nodiscard]] class PressEventButton* HideButton() const;
    void ShowResult(bool won);
    Engine::Routine Lightning();

    Engine::NodeHandle m_ShiftButton, m_AttackButton, m_BackButton, m_RewardButton;
    Engine::NodeHandle m_PanelResult, m_Win, m_Lose, m_PRain;
    std::string m_WinAnim = "WinAnim";
    std::string m_LoseAnim = "LoseAnim";
};

void RegisterStealthComponentTypes(Framework::ComponentRegistry& registry);

}  // namespace Korvath
