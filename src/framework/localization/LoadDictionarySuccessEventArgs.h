// Fired (queued) when a term file has been read.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Korvath::Framework {

class LoadDictionarySuccessEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<LoadDictionarySuccessEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { DictionaryAssetName.clear(); Duration = 0; UserData.reset(); }

    std::string DictionaryAssetName;
    float Duration = 0;
    std::any UserData;
};

}  // namespace Korvath::Framework
