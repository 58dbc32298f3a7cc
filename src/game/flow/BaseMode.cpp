/*
 * Runs the fixed course of a mode around the hooks its subclasses override. Enter subscribes to
 * the form and entity events and then calls OnEnter, Update calls OnUpdate and passes on the back
 * key, and Leave undoes everything in a set order. The screens a mode opens are kept in m_Screens
 * as one request serial for each id, and opening, closing and looking up all go through that map.
 */
#include "game/flow/BaseMode.h"

#include "engine/input/InputSystem.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/flow/GameEntry.h"
#include "game/ui/IGameController.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIGroups.h"

#include <cassert>

namespace Korvath {

void CloseAllPopups() {
    auto& ui = GameEntry::UI();
    for (Framework::UIFormLogic* form : ui.GetUIForms(UIGroups::Popup)) ui.CloseUIForm(*form);
    // A form still loading is not among the open ones closed above and would otherwise appear
    // after the switch.
    ui.CloseLoadingUIForms(UIGroups::Popup);
}

void BaseMode::Enter(const std::any& userData) {
    assert(!m_Entered && "a mode is entered once");
    m_Entered = true;
    auto& events = GameEntry::Event();
    m_OpenUIForm = events.Subscribe(Framework::OpenUIFormSuccessEventArgs::EventId(), [this](const std::any&, const Framework::GameEventArgs& e) {
        if (const auto* opened = dynamic_cast<const Framework::OpenUIFormSuccessEventArgs*>(&e)) OnOpenUIFormSuccess(*opened);
    });
    m_ShowEntity = events.Subscribe(Framework::ShowEntitySuccessEventArgs::EventId(), [this](const std::any&, const Framework::GameEventArgs& e) {
        if (const auto* shown = dynamic_cast<const Framework::ShowEntitySuccessEventArgs*>(&e)) OnShowEntitySuccess(*shown);
    });
    // Comes last, so that the subscriptions already stand when the hook asks for its first forms
    // and entities.
    OnEnter(userData);
}

void BaseMode::Update(float elapseSeconds, float realElapseSeconds) {
    if (!m_Entered) return;
    OnUpdate(elapseSeconds, realElapseSeconds);
    // The update may have left the mode (a switch from inside it): nothing more then.
    if (!m_Entered || !GameEntry::Engine().Input().BackPressed()) return;
    // A pop-up takes the press itself (it closes), and only the top one does.
    auto& ui = GameEntry::UI();
    if (!ui.GetUIForms(UIGroups::Popup).empty()) return;
    OnBack();
}

void BaseMode::Leave(bool isShutdown) {
    if (!m_Entered) return;
    // Cleared before any hook runs, so a second Leave from inside OnLeave returns at once, and an
    // Update that caused the leave sees it and stops.
    m_Entered = false;
    // The subscriptions end first, so no form or entity event reaches a mode that is being taken
    // down.
    m_OpenUIForm.Reset();
    m_ShowEntity.Reset();
    OnLeave(isShutdown);
    if (!isShutdown) CloseAllPopups();
    CloseScreens();
    GameEntry::Entity().HideAllLoadedEntities();
    GameEntry::Entity().HideAllLoadingEntities();
}

void BaseMode::OnBack() {
    if (Kind() == GameModeKind::Business) return;
    IGameController* controller = IGameController::Instance();
    // A press during a running switch is dropped, so it cannot start a second one.
    if (controller != nullptr && !controller->SwitchingMode()) controller->EnterBusinessMode();
}

std::optional<int> BaseMode::OpenScreen(UIFormId id, std::any userData) {
    // Each id holds one serial. Without this close, opening the same id twice would overwrite the
    // first serial and the mode could no longer close that form on leaving.
    CloseScreen(id);
    const std::optional<int> serial = UIExtension::OpenUIForm(GameEntry::UI(), id, std::move(userData));
    if (serial) m_Screens[id] = *serial;
    return serial;
}

void BaseMode::CloseScreen(UIFormId id) {
    const auto it = m_Screens.find(id);
    if (it == m_Screens.end()) return;
    auto& ui = GameEntry::UI();
    // The form may have been closed by someone else since, which leaves an old serial behind; then
    // only the entry goes.
    if (ui.HasUIForm(it->second) || ui.IsLoadingUIForm(it->second)) ui.CloseUIForm(it->second);
    m_Screens.erase(it);
}

// CloseScreen erases its entry whether or not the form still exists, so the loop ends. It takes
// the id by value, so the erased key is not used again.
void BaseMode::CloseScreens() {
    while (!m_Screens.empty()) CloseScreen(m_Screens.begin()->first);
}

std::optional<int> BaseMode::ScreenSerial(UIFormId id) const {
    const auto it = m_Screens.find(id);
    if (it == m_Screens.end()) return std::nullopt;
    const auto& ui = GameEntry::UI();
    // An entry can outlast its form, so the serial counts only while the UI still knows it.
    if (!ui.HasUIForm(it->second) && !ui.IsLoadingUIForm(it->second)) return std::nullopt;
    return it->second;
}

Framework::UIFormLogic* BaseMode::OpenForm(UIFormId id) const {
    const auto it = m_Screens.find(id);
    return it != m_Screens.end() ? GameEntry::UI().GetUIForm(it->second) : nullptr;
}

}  // namespace Korvath
