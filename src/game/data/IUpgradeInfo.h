// Anything upgradable as the arenas and the upgrade screens see it: the level,
// its effect value and the price of the next step.
#pragma once

#include <memory>

namespace Korvath {

class IUpgradeInfo {
public:
    virtual ~IUpgradeInfo() = default;
    [[nodiscard]] virtual int Level() const = 0;
    // The arena attribute id (1, 2, 3), or -1 for reception desks and recruiting.
    [[nodiscard]] virtual int Attribute() const = 0;
    [[nodiscard]] virtual float Para() const = 0;
    [[nodiscard]] virtual double Cost() const = 0;
    // The next level, or null at the maximum.
    [[nodiscard]] virtual std::shared_ptr<const IUpgradeInfo> GetNextUpgradeInfo() const = 0;
};

}  // namespace Korvath
