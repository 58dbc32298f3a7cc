/*
 * Looks up the following upgrade by level alone, so level 3 asks for level 4.
 */
#include "game/data/DRRecruit.h"

#include "game/data/UpgradeRowLookup.h"

namespace Korvath {

std::shared_ptr<const IUpgradeInfo> DRRecruit::GetNextUpgradeInfo() const {
    return FindUpgradeRow<DRRecruit>([this](const DRRecruit& r) { return r.Level() == Level() + 1; });
}

}  // namespace Korvath
