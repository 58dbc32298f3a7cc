// Fired (queued) when a term file could not be read or parsed.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Korvath::Framework {

class LoadDictionaryFailureEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<LoadDictionaryFailureEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { DictionaryAssetName.clear(); ErrorMessage.clear(); UserData.reset(); }

    std::string DictionaryAssetName;
    std::string ErrorMessage;
    std::any UserData;
};

}  // namespace Korvath::Framework
