/*
 * Opens and closes a pop-up through four tweens looked up by name in the form's own tree. OnInit
 * finds them and wires the close button, OnOpen rewinds them and sets the frame's scale for the
 * reduced-motion setting, and AnimateOpen, called by the derived form, starts the first pair. A
 * tap on close or the back key leads through OnBtnCloseClicked to AnimateClose, which ends in
 * Close. Each tween may be missing, so its pointer is checked before use.
 */
#include "game/ui/BaseAnimateForm.h"

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/save/AccessSettings.h"
#include "game/session/SoundExtension.h"

namespace Korvath {

void BaseAnimateForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    context.ResolveNode(fields, "btnClose", [this](Engine::Node& node) { m_BtnClose = Engine::NodeHandle(&node); });
}

Engine::Button* BaseAnimateForm::BtnClose() const {
    Engine::Node* node = m_BtnClose.Get();
    return node == nullptr ? nullptr : node->GetComponent<Engine::Button>();
}

void BaseAnimateForm::CollectAnimations() {
    const Engine::Node& node = GetNode();
    m_AnimationOpen = Engine::TweenAnimation::Find(node, "BG_In");
    m_AnimationClose = Engine::TweenAnimation::Find(node, "BG_Out");
    m_AnimationFrameIn = Engine::TweenAnimation::Find(node, "Frame_In");
    m_AnimationFrameOut = Engine::TweenAnimation::Find(node, "Frame_Out");
    // Passes every step of the frame's tween to the virtual hook, so a derived form can follow the
    // pop by overriding it.
    if (m_AnimationFrameIn != nullptr) m_AnimationFrameIn->SetOnUpdate([this] { OnAnimationFrameInUpdate(); });
}

void BaseAnimateForm::OnInit(const std::any& userData) {
    GuiForm::OnInit(userData);
    CollectAnimations();
    if (Engine::Button* button = BtnClose()) Hold(button->OnClick().Add([this] { OnBtnCloseClicked(); }));
}

void BaseAnimateForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData);
    // Lets AnimateClose work again after an earlier close of the same form.
    m_Closing = false;
    for (Engine::TweenAnimation* tween : {m_AnimationOpen, m_AnimationClose, m_AnimationFrameIn, m_AnimationFrameOut})
        if (tween != nullptr) tween->Rewind();
    // With reduced motion the frame shows and leaves at its own size instead of
    // popping: its tweens run their time (the chain and the callbacks keep their
    // order) between equal values. The background still fades.
    const bool still = AccessSettings::ReducedMotion(GameEntry::Setting());
    // Def() keeps the authored values, so each opening starts from them and a changed setting
    // takes effect next time. A frame authored from 0 to 1 runs 1 to 1 when still; for Frame_Out
    // the end value is replaced instead, so 1 to 0 also becomes 1 to 1.
    if (Engine::TweenAnimation* in = m_AnimationFrameIn; in != nullptr && in->Def().from)
        in->ChangeStartValue(still ? in->Def().to : *in->Def().from);
    if (Engine::TweenAnimation* out = m_AnimationFrameOut; out != nullptr && out->Def().from)
        out->ChangeEndValue(still ? *out->Def().from : out->Def().to);
}

void BaseAnimateForm::AnimateOpen(std::function<void()> completed) {
    // Attached before anything starts; a call without completed leaves an earlier callback in
    // place.
    if (completed && m_AnimationFrameIn != nullptr) m_AnimationFrameIn->SetOnComplete(std::move(completed));
    SoundExtension::PlaySound(Constant::Sound::OpenForm);
    if (m_AnimationOpen != nullptr) m_AnimationOpen->Restart();
}

void BaseAnimateForm::AnimateClose() {
    if (m_Closing) return;
    m_Closing = true;
    if (m_AnimationClose == nullptr || m_AnimationFrameOut == nullptr) {
        // A pop-up that cannot animate still closes.
        Close();
        return;
    }
    // Close hangs on the background tween, the last of the chain, while the restart below begins
    // with the frame.
    m_AnimationClose->SetOnComplete([this] { Close(); });
    m_AnimationFrameOut->Restart();
}

Engine::WaitUntil BaseAnimateForm::WaitForAnimationOpenCompleted() const {
    // With no frame tween the condition holds at once, so a routine waiting on it goes on instead
    // of hanging.
    if (m_AnimationFrameIn == nullptr) return Engine::WaitUntil{[] { return true; }};
    return m_AnimationFrameIn->WaitForCompletion();
}

void BaseAnimateForm::OnBtnCloseClicked() {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    AnimateClose();
}

void BaseAnimateForm::AndroidBackButtonClicked() {
    // Only the top form of its group answers, so one press closes one pop-up.
    if (IsCovered() || BtnClose() == nullptr) return;
    // Goes through the virtual handler, so a derived form's override covers the back key as well
    // as the tap.
    OnBtnCloseClicked();
}

}  // namespace Korvath
