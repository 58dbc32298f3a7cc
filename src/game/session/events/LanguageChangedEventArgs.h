// The player chose another language: texts bound to terms have followed at
// once; amounts, which each language writes its own way, read differently now.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

class LanguageChangedEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<LanguageChangedEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<LanguageChangedEventArgs> Fill() {
        return Framework::ReferencePool::Acquire<LanguageChangedEventArgs>();
    }
    void Clear() override {}
};

}  // namespace Korvath
