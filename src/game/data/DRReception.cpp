#include "game/data/DRReception.h"

#include "game/data/UpgradeRowLookup.h"

namespace Korvath {

// Each desk has its own levels: the next one is of the same desk index.
std::shared_ptr<const IUpgradeInfo> DRReception::GetNextUpgradeInfo() const {
    return FindUpgradeRow<DRReception>([this](const DRReception& r) { return r.Index() == Index() && r.Level() == Level() + 1; });
}

}  // namespace Korvath
