#include "game/session/BaseMode.h"

#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/entry/GameEntry.h"

namespace Korvath {

void BaseMode::OnEnter(const std::any& /*userData*/) {
    auto& events = GameEntry::Event();
    m_OpenUIForm = events.Subscribe(Framework::OpenUIFormSuccessEventArgs::EventId(),
                                    [this](const std::any& s, const Framework::GameEventArgs& e) { OnOpenUIFormSuccess(s, e); });
    m_ShowEntity = events.Subscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                                    [this](const std::any& s, const Framework::GameEventArgs& e) { OnShowEntitySuccess(s, e); });
}

void BaseMode::OnLeave(bool /*isShutdown*/) {
    m_OpenUIForm.Reset();
    m_ShowEntity.Reset();
}

}  // namespace Korvath
