// The base of every screen. A form fills its UI group (the whole screen, whatever
// its shape) and keeps its content in the safe area, draws on its own canvas
// and sorts by its place: group depth × 1000 + place in the group × 100 + the
// order its canvas was authored with. Nested canvases keep their offsets to
// the form's canvas when the form moves. Closing may fade the form out first;
// the form's routines end when it closes. Escape (the Android back key) is
// offered to every open form once per press.
#pragma once

#include "framework/ui/UIFormLogic.h"

#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineOwner.h"

#include <vector>

namespace Korvath::Engine {
class Canvas;
class CanvasGroup;
class RoutineScheduler;
}  // namespace Korvath::Engine

namespace Korvath {

class GuiForm : public Framework::UIFormLogic {
public:
    static constexpr int DepthFactor = 100;
    static constexpr float FadeSeconds = 0.3f;

    [[nodiscard]] int OriginalDepth() const { return m_OriginalDepth; }
    // The current sorting order of the form's canvas.
    [[nodiscard]] int Depth() const;

    // Closes at once.
    void Close();
    // Stops the form's routines, then closes at once or after fading out.
    void Close(bool ignoreFade);

    [[nodiscard]] Engine::CanvasGroup& CachedCanvasGroup() const { return *m_CanvasGroup; }

protected:
    void OnInit(const std::any& userData) override;
    void OnRecycle() override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnPause() override;
    void OnResume() override;
    void OnCover() override;
    void OnReveal() override;
    void OnRefocus(const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    // How far every canvas of the form moves so that the form's own canvas ends
    // at its place in the group.
    [[nodiscard]] virtual int CalcDepth(int uiGroupDepth, int depthInUIGroup, int oldDepth) const;
    virtual void AndroidBackButtonClicked() {}
    [[nodiscard]] virtual bool ShouldFadeIn() const { return false; }

    Engine::RoutineHandle StartRoutine(Engine::Routine routine);
    void StopAllRoutines() { m_Routines.StopAll(); }
    [[nodiscard]] Engine::RoutineScheduler& Scheduler() const;
    // Keeps a listener on (a button of the form, say) for as long as the form lives.
    void Hold(Engine::Subscription listening) { m_Listening.push_back(std::move(listening)); }

private:
    Engine::Routine Fade(float alpha, float duration);
    Engine::Routine FadeAndClose();

    Engine::Canvas* m_CachedCanvas = nullptr;
    Engine::CanvasGroup* m_CanvasGroup = nullptr;
    std::vector<Engine::Canvas*> m_CachedCanvasContainer;
    int m_OriginalDepth = 0;
    Engine::RoutineOwner m_Routines{"GuiForm"};
    std::vector<Engine::Subscription> m_Listening;
};

}  // namespace Korvath
