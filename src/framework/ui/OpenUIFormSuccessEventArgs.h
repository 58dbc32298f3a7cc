// Fired (queued) when a form has opened. Logic is valid during delivery.
#pragma once

#include "framework/event/GameEventArgs.h"
#include "framework/ui/UIFormLogic.h"

#include <any>

namespace Korvath::Framework {

class OpenUIFormSuccessEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<OpenUIFormSuccessEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { SerialId = 0; Logic = nullptr; Duration = 0; UserData.reset(); }

    int SerialId = 0;
    UIFormLogic* Logic = nullptr;
    float Duration = 0;
    std::any UserData;
};

}  // namespace Korvath::Framework
