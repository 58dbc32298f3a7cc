#include "game/session/BaseMode.h"

#include "game/entry/GameEntry.h"

namespace Korvath {

void BaseMode::OnEnter(const std::any& /*userData*/) {
    auto& events = GameEntry::Event();
    m_OpenUIForm = events.Subscribe<Framework::OpenUIFormSuccessEventArgs>([this](const Framework::OpenUIFormSuccessEventArgs& e) { OnOpenUIFormSuccess(e); });
    m_ShowEntity = events.Subscribe<Framework::ShowEntitySuccessEventArgs>([this](const Framework::ShowEntitySuccessEventArgs& e) { OnShowEntitySuccess(e); });
}

void BaseMode::OnLeave(bool /*isShutdown*/) {
    m_OpenUIForm.Reset();
    m_ShowEntity.Reset();
}

}  // namespace Korvath
