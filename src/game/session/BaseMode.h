// Base of the four game modes, and the one way every mode is entered and left.
// A mode is created on entry and dropped after its leave; the controller calls
// Enter, Update, Back and Leave, never the hooks. What every mode needs is done
// here and nowhere else:
// - while entered, the mode hears the framework's form-opened and entity-shown
//   events (OnOpenUIFormSuccess, OnShowEntitySuccess);
// - a screen it opens is kept by the serial of the request (KeepScreen), so one
//   still loading when the mode is left is closed as surely as an open one;
// - leaving runs the mode's OnLeave first, then closes the kept screens and
//   hides every entity (the controller's switch also closes every pop-up);
// - the back key reaches the mode (OnBack) when no pop-up takes it: a mini-game
//   returns to the school.
#pragma once

#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventSubscription.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIFormLogic.h"
#include "game/session/GameModeKind.h"

#include <any>
#include <optional>
#include <vector>

namespace Korvath {

class BaseMode {
public:
    BaseMode() = default;
    virtual ~BaseMode() = default;
    BaseMode(const BaseMode&) = delete;
    BaseMode& operator=(const BaseMode&) = delete;

    [[nodiscard]] virtual GameModeKind Kind() const = 0;
    // The controller updates a mode only while it is ready.
    [[nodiscard]] virtual bool Ready() const { return false; }

    void Enter(const std::any& userData);
    void Update(float elapseSeconds, float realElapseSeconds);
    // The back key, when no pop-up is open to take it.
    void Back();
    void Leave(bool isShutdown);
    [[nodiscard]] bool Entered() const { return m_Entered; }

protected:
    virtual void OnEnter(const std::any& /*userData*/) {}
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    // Runs first on leaving, while the mode's entities and screens still stand.
    virtual void OnLeave(bool /*isShutdown*/) {}
    virtual void OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& /*shown*/) {}
    virtual void OnOpenUIFormSuccess(const Framework::OpenUIFormSuccessEventArgs& /*opened*/) {}
    // A mini-game goes back to the school; the school has nothing to leave for.
    virtual void OnBack();

    // Keeps the serial of a screen's opening until the mode closes it or is left.
    std::optional<int> KeepScreen(std::optional<int> serial);
    void CloseScreen(int serial);
    // The mode's open screen of that form type; null while it loads or once closed.
    template <typename T>
    [[nodiscard]] T* Screen() const {
        for (const int serial : m_Screens)
            if (auto* form = dynamic_cast<T*>(OpenForm(serial))) return form;
        return nullptr;
    }

private:
    [[nodiscard]] static Framework::UIFormLogic* OpenForm(int serial);

    bool m_Entered = false;
    std::vector<int> m_Screens;
    Framework::EventSubscription m_OpenUIForm;
    Framework::EventSubscription m_ShowEntity;
};

}  // namespace Korvath
