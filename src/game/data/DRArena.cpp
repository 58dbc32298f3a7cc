/*
 * Gives FindUpgradeRow a test on three fields, since Level alone could match a row of another
 * arena or attribute.
 */
#include "game/data/DRArena.h"

#include "game/data/UpgradeRowLookup.h"

namespace Korvath {

std::shared_ptr<const IUpgradeInfo> DRArena::GetNextUpgradeInfo() const {
    return FindUpgradeRow<DRArena>([this](const DRArena& r) {
        return r.BuildId() == BuildId() && r.Attribute() == Attribute() && r.Level() == Level() + 1;
    });
}

}  // namespace Korvath
