// Fired (queued) when a form could not be opened: its asset or template failed,
// it has no form logic, or its group does not exist.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Korvath::Framework {

class OpenUIFormFailureEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<OpenUIFormFailureEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { SerialId = 0; UIFormAssetName.clear(); UIGroupName.clear(); ErrorMessage.clear(); UserData.reset(); }

    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    bool PauseCoveredUIForm = false;
    std::string ErrorMessage;
    std::any UserData;
};

}  // namespace Korvath::Framework
