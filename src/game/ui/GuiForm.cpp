#include "game/ui/GuiForm.h"

#include "engine/app/EngineServices.h"
#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/entry/GameEntry.h"
#include "game/ui/UIExtension.h"

namespace Korvath {
namespace {

template <typename T>
T& GetOrAdd(Engine::Node& node) {
    if (T* existing = node.GetComponent<T>()) return *existing;
    return node.AddComponent<T>();
}

}  // namespace

int GuiForm::Depth() const { return m_CachedCanvas->SortingOrder(); }

void GuiForm::Close() {
    // A close that a finished animation or fade asks for after the form is gone must not close it twice.
    if (IsOpen()) UIExtension::CloseUIForm(GameEntry::UI(), *this);
}

void GuiForm::Close(bool ignoreFade) {
    m_Routines.StopAll();
    if (ignoreFade) Close();
    else StartRoutine(FadeAndClose());
}

void GuiForm::OnInit(const std::any& userData) {
    UIFormLogic::OnInit(userData);
    Engine::Node& node = GetNode();
    m_Routines.SetName(node.Name());
    m_CachedCanvas = &GetOrAdd<Engine::Canvas>(node);
    m_CachedCanvas->SetOverrideSorting(true);
    m_OriginalDepth = m_CachedCanvas->SortingOrder();
    m_CanvasGroup = &GetOrAdd<Engine::CanvasGroup>(node);
    // Every enabled screen canvas takes touches, so no raycaster is needed.
    GetOrAdd<Engine::RectTransform>(node).Stretch();
    // The form spans the real screen. Its panels, bars and buttons keep off a
    // notch and rounded corners; a child that fills the form is a backdrop (the
    // dimming behind a pop-up) and runs to the edges. A template may choose.
    for (const auto& child : node.Children())
        if (auto* rect = child->GetComponent<Engine::RectTransform>(); rect != nullptr && !rect->SafeAreaChosen())
            rect->SetInSafeArea(!rect->StretchesOverParent());
}

void GuiForm::OnRecycle() { UIFormLogic::OnRecycle(); }

void GuiForm::OnOpen(const std::any& userData) {
    UIFormLogic::OnOpen(userData);
    if (!ShouldFadeIn()) {
        // A form that was faded out on closing comes back visible.
        m_CanvasGroup->SetAlpha(1);
        return;
    }
    m_CanvasGroup->SetAlpha(0);
    m_Routines.StopAll();
    StartRoutine(Fade(1, FadeSeconds));
}

void GuiForm::OnClose(bool isShutdown, const std::any& userData) {
    // A closed form is hidden: whatever it was waiting for no longer concerns it.
    m_Routines.StopAll();
    UIFormLogic::OnClose(isShutdown, userData);
}

void GuiForm::OnPause() { UIFormLogic::OnPause(); }
void GuiForm::OnResume() { UIFormLogic::OnResume(); }
void GuiForm::OnCover() { UIFormLogic::OnCover(); }
void GuiForm::OnReveal() { UIFormLogic::OnReveal(); }
void GuiForm::OnRefocus(const std::any& userData) { UIFormLogic::OnRefocus(userData); }

void GuiForm::OnUpdate(float elapsed, float realElapsed) {
    UIFormLogic::OnUpdate(elapsed, realElapsed);
    // Once per press: a held key repeating the close would restart the closing
    // animation every frame and the form would never close.
    if (GameEntry::IsInitialized() && GameEntry::Engine().Input().BackPressed()) AndroidBackButtonClicked();
}

int GuiForm::CalcDepth(int uiGroupDepth, int depthInUIGroup, int oldDepth) const {
    return uiGroupDepth * 1000 + depthInUIGroup * DepthFactor - oldDepth + m_OriginalDepth;
}

void GuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    const int oldDepth = Depth();
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    const int delta = CalcDepth(uiGroupDepth, depthInUIGroup, oldDepth);
    GetNode().GetComponentsInChildren<Engine::Canvas>(m_CachedCanvasContainer, true);
    for (Engine::Canvas* canvas : m_CachedCanvasContainer) canvas->SetSortingOrder(canvas->SortingOrder() + delta);
    m_CachedCanvasContainer.clear();
}

Engine::RoutineScheduler& GuiForm::Scheduler() const { return GameEntry::Engine().Routines(); }

Engine::RoutineHandle GuiForm::StartRoutine(Engine::Routine routine) {
    return Scheduler().StartRoutine(m_Routines, std::move(routine));
}

Engine::Routine GuiForm::Fade(float alpha, float duration) {
    const Engine::GameClock& clock = Scheduler().Clock();
    const float start = m_CanvasGroup->Alpha();
    const double began = clock.Time();
    for (double elapsed = 0; elapsed < duration; elapsed = clock.Time() - began) {
        m_CanvasGroup->SetAlpha(Engine::Mathf::Lerp(start, alpha, static_cast<float>(elapsed / duration)));
        co_await Engine::EndOfFrame{};
    }
    m_CanvasGroup->SetAlpha(alpha);
}

Engine::Routine GuiForm::FadeAndClose() {
    co_await Fade(0, FadeSeconds);
    Close();
}

}  // namespace Korvath
