/*
 * Gives the modes a fixed frame around their hooks: Enter subscribes and then calls OnEnter, and
 * Leave undoes this and clears what is left over. The entered flag gates Update, Back and Leave,
 * so outside that span they do nothing.
 */
#include "game/session/BaseMode.h"

#include "game/entry/GameEntry.h"
#include "game/session/IGameController.h"

#include <algorithm>
#include <cassert>

namespace Korvath {

void BaseMode::Enter(const std::any& userData) {
    assert(!m_Entered && "a mode is entered once");
    m_Entered = true;
    auto& events = GameEntry::Event();
    m_OpenUIForm = events.Subscribe<Framework::OpenUIFormSuccessEventArgs>([this](const Framework::OpenUIFormSuccessEventArgs& e) { OnOpenUIFormSuccess(e); });
    m_ShowEntity = events.Subscribe<Framework::ShowEntitySuccessEventArgs>([this](const Framework::ShowEntitySuccessEventArgs& e) { OnShowEntitySuccess(e); });
    // Runs after the subscriptions, so the success event of a form or entity requested in here
    // finds its handler in place.
    OnEnter(userData);
}

void BaseMode::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_Entered) OnUpdate(elapseSeconds, realElapseSeconds);
}

void BaseMode::Back() {
    if (m_Entered) OnBack();
}

void BaseMode::Leave(bool isShutdown) {
    if (!m_Entered) return;
    // Cleared before any hook runs, so a Leave, Update or Back called from within OnLeave returns
    // at once.
    m_Entered = false;
    m_OpenUIForm.Reset();
    m_ShowEntity.Reset();
    OnLeave(isShutdown);
    while (!m_Screens.empty()) CloseScreen(m_Screens.back());
    GameEntry::Entity().HideAllLoadedEntities();
    GameEntry::Entity().HideAllLoadingEntities();
}

void BaseMode::OnBack() {
    if (Kind() == GameModeKind::Business) return;
    IGameController* controller = IGameController::Instance();
    if (controller != nullptr && !controller->SwitchingMode()) controller->EnterBusinessMode();
}

std::optional<int> BaseMode::KeepScreen(std::optional<int> serial) {
    if (serial) m_Screens.push_back(*serial);
    return serial;
}

void BaseMode::CloseScreen(int serial) {
    // Forgotten first, whatever the UI still knows of it: Leave loops until the list is empty and
    // relies on every call shrinking it.
    std::erase(m_Screens, serial);
    auto& ui = GameEntry::UI();
    if (ui.HasUIForm(serial) || ui.IsLoadingUIForm(serial)) ui.CloseUIForm(serial);
}

Framework::UIFormLogic* BaseMode::OpenForm(int serial) { return GameEntry::UI().GetUIForm(serial); }

}  // namespace Korvath
