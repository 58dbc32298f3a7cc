// Base of the four game modes. A mode is created on entry and dropped on leave;
// the controller updates it only while it reports Ready. Entering subscribes the
// mode to the framework's form-opened and entity-shown events and leaving (or
// dropping the mode) removes both, so an override of OnEnter or OnLeave must
// call the base.
#pragma once

#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventSubscription.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"

#include <any>

namespace Korvath {

class BaseMode {
public:
    BaseMode() = default;
    virtual ~BaseMode() = default;
    BaseMode(const BaseMode&) = delete;
    BaseMode& operator=(const BaseMode&) = delete;

    [[nodiscard]] virtual bool Ready() const { return false; }
    virtual void OnEnter(const std::any& userData);
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(bool isShutdown);

protected:
    virtual void OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& /*shown*/) {}
    virtual void OnOpenUIFormSuccess(const Framework::OpenUIFormSuccessEventArgs& /*opened*/) {}

private:
    Framework::EventSubscription m_OpenUIForm;
    Framework::EventSubscription m_ShowEntity;
};

}  // namespace Korvath
