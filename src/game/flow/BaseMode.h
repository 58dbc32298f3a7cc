// Base of the four game modes, and the one way every mode is entered and left.
// A mode is created on entry and dropped after its leave; the controller calls
// Enter, Update and Leave, never the hooks. What every mode needs is done here
// and nowhere else:
// - while entered, the mode hears the framework's form-opened and entity-shown
//   events (OnOpenUIFormSuccess, OnShowEntitySuccess);
// - a screen it opens with OpenScreen is known by the serial of the request, so
//   one still loading when the mode is left is closed as surely as an open one;
// - leaving closes every pop-up (a forced switch must not leave one buying in
//   another mode), closes the mode's screens and hides every entity, after the
//   mode's own OnLeave;
// - the back key reaches the mode (OnBack) when no pop-up is open to take it:
//   a mini-game returns to the school.
#pragma once

#include "framework/event/EventSubscription.h"
#include "game/flow/GameModeKind.h"
#include "game/ui/UIFormId.h"

#include <any>
#include <map>
#include <optional>

namespace Korvath::Framework {
class OpenUIFormSuccessEventArgs;
class ShowEntitySuccessEventArgs;
class UIFormLogic;
}  // namespace Korvath::Framework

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
    void Leave(bool isShutdown);
    [[nodiscard]] bool Entered() const { return m_Entered; }

    // The serial of the mode's screen of that id (open or still loading), or nothing.
    [[nodiscard]] std::optional<int> ScreenSerial(UIFormId id) const;

protected:
    virtual void OnEnter(const std::any& /*userData*/) {}
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    // Runs first on leaving, while the mode's entities and screens still stand.
    virtual void OnLeave(bool /*isShutdown*/) {}
    virtual void OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& /*e*/) {}
    virtual void OnOpenUIFormSuccess(const Framework::OpenUIFormSuccessEventArgs& /*e*/) {}
    // The back key with no pop-up open. A mini-game goes back to the school.
    virtual void OnBack();

    // Opens the screen and keeps its serial until the mode closes it or is left.
    std::optional<int> OpenScreen(UIFormId id, std::any userData = {});
    void CloseScreen(UIFormId id);
    // The mode's open screen of that id, of its form type; null while it loads.
    template <typename T>
    [[nodiscard]] T* Screen(UIFormId id) const {
        return dynamic_cast<T*>(OpenForm(id));
    }

private:
    [[nodiscard]] Framework::UIFormLogic* OpenForm(UIFormId id) const;
    void CloseScreens();

    bool m_Entered = false;
    std::map<UIFormId, int> m_Screens;
    Framework::EventSubscription m_OpenUIForm;
    Framework::EventSubscription m_ShowEntity;
};

// Closes every pop-up, open or still loading.
void CloseAllPopups();

}  // namespace Korvath
