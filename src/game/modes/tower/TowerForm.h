// The duel's screen: the kill counter ("Kills x{0}"; the Chinese keeps 暴击x{0})
// and the climb's progress bar, a flash with the camera's shake on every kill,
// the back button, and on a first visit a hint. The back button returns to the
// school (the back key does too, through the mode); the duel's end is the
// mini-games' result panel.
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

    // Fields: txtHitTimes, imgProgress, light, btnBack, hint (node paths). The
    // light carries a TweenAnimation "Show": the flash.
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    void UpdateProgress(int total, int current);
    void LightShade();
    void ShowHint(bool shown);
    [[nodiscard]] bool HintShown() const { return m_Hint && m_Hint->ActiveSelf(); }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void BackToSchool() const;

    Engine::NodeHandle m_TxtHitTimes, m_ImgProgress, m_Light, m_BtnBack, m_Hint;
    Engine::TweenAnimation* m_AnimationLightShake = nullptr;
};

}  // namespace Korvath
