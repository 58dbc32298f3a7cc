// A school was opened in the next town; the session's school is now that one.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

class TownOpenedEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<TownOpenedEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<TownOpenedEventArgs> Fill(int town, double reputation) {
        auto e = Framework::ReferencePool::Acquire<TownOpenedEventArgs>();
        e->Town = town;
        e->Reputation = reputation;
        return e;
    }
    void Clear() override {
        Town = 0;
        Reputation = 0;
    }

    int Town = 0;
    // What the opening added to the reputation.
    double Reputation = 0;
};

}  // namespace Korvath
