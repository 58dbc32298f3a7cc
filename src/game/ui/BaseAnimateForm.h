// The base of the pop-up screens. Four authored tweens open and close it: the
// background fades in ("BG_In") and the frame pops after it ("Frame_In"); on
// closing the frame leaves first ("Frame_Out") and the form closes when the
// background has gone ("BG_Out"). The template chains each pair; the form only
// starts the first of them. The close button and Escape both animate the close.
#pragma once

#include "game/ui/GuiForm.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"

#include <functional>

namespace Korvath::Engine {
class Button;
class TweenAnimation;
}  // namespace Korvath::Engine

namespace Korvath {

class BaseAnimateForm : public GuiForm {
public:
    // Fields: btnClose (node path of the close button, optional).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    // completed, when given, runs once the frame has popped in.
    void AnimateOpen(std::function<void()> completed = {});
    // Once per opening: a second call while the close animation runs (a second
    // back press, a tap on close) changes nothing, so the form closes once.
    void AnimateClose();
    // Holds once the frame has popped in.
    [[nodiscard]] Engine::WaitUntil WaitForAnimationOpenCompleted() const;
    [[nodiscard]] Engine::Button* BtnClose() const;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void AndroidBackButtonClicked() override;

    virtual void OnAnimationFrameInUpdate() {}
    virtual void OnBtnCloseClicked();

private:
    void CollectAnimations();

    Engine::NodeHandle m_BtnClose;
    Engine::TweenAnimation* m_AnimationOpen = nullptr;
    Engine::TweenAnimation* m_AnimationClose = nullptr;
    Engine::TweenAnimation* m_AnimationFrameIn = nullptr;
    Engine::TweenAnimation* m_AnimationFrameOut = nullptr;
    bool m_Closing = false;
};

}  // namespace Korvath
