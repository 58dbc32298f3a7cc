// The duel's screen: the kill counter ("暴击x{0}" in both languages) and the
// climb's progress bar, a flash with the camera's shake on every kill, and the
// result panel (won or lost). Its back and confirm buttons return to the
// school (the back key does too, through the mode).
//
// The flash rests at its end (transparent) whenever the screen opens or closes:
// rewound, it would stand at its start, a cream veil over the next visit.
#pragma once

#include "game/ui/GuiForm.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenAnimation.h"

namespace Korvath {

class TowerForm final : public GuiForm {
public:
    static constexpr float ShakeSeconds = 0.3f;

    // Fields: txtHitTimes, imgProgress, panelResult, panelWin, panelLose, light,
    // btnBack, btnConfirm (node paths). The win and lose panels and the light
    // carry a TweenAnimation "Show"; the light's is the flash.
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    void UpdateProgress(int total, int current);
    void LightShade();
    void Win();
    void Lose();

    [[nodiscard]] bool ResultShown() const { return m_PanelResult && m_PanelResult->ActiveSelf(); }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void BackToSchool() const;
    void ShowResult(bool won);

    Engine::NodeHandle m_TxtHitTimes, m_ImgProgress, m_PanelResult, m_PanelWin, m_PanelLose, m_Light, m_BtnBack, m_BtnConfirm;
    Engine::TweenAnimation* m_AnimationWinShow = nullptr;
    Engine::TweenAnimation* m_AnimationLoseShow = nullptr;
    Engine::TweenAnimation* m_AnimationLightShake = nullptr;
};

}  // namespace Korvath
