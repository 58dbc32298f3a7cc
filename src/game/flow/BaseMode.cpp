#include "game/flow/BaseMode.h"

#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/flow/GameEntry.h"

namespace Korvath {

BaseMode::~BaseMode() { Unsubscribe(); }

void BaseMode::OnEnter(const std::any& /*userData*/) {
    auto& events = GameEntry::Event();
    m_OpenUIFormHandle = events.Subscribe(Framework::OpenUIFormSuccessEventArgs::EventId(),
                                          [this](const std::any& s, const Framework::GameEventArgs& e) { OnOpenUIFormSuccess(s, e); });
    m_ShowEntityHandle = events.Subscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                                          [this](const std::any& s, const Framework::GameEventArgs& e) { OnShowEntitySuccess(s, e); });
}

void BaseMode::OnLeave(bool /*isShutdown*/) { Unsubscribe(); }

void BaseMode::Unsubscribe() {
    // A mode dropped without leaving (shutdown paths) must not leave a handler on the bus.
    if (m_OpenUIFormHandle == 0 || !GameEntry::IsInitialized()) return;
    GameEntry::Event().Unsubscribe(Framework::OpenUIFormSuccessEventArgs::EventId(), m_OpenUIFormHandle);
    GameEntry::Event().Unsubscribe(Framework::ShowEntitySuccessEventArgs::EventId(), m_ShowEntityHandle);
    m_OpenUIFormHandle = 0;
    m_ShowEntityHandle = 0;
}

}  // namespace Korvath
