// The upgrade row template ("Item_Upgrade") through the resource cache: loaded
// once, then rows are made from it at once, as a recycling list needs them.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"

#include <memory>

namespace Korvath::UpgradeItemTemplate {

[[nodiscard]] bool IsCached();
// A routine step: asks the cache for the template unless it holds it and waits
// for the answer (a failed load is logged, and the wait ends without it).
[[nodiscard]] Engine::Routine Load();
// A new row, initialised (UpgradeItem::OnInit), or null (logged) when the
// template is not cached or does not make an upgrade row.
[[nodiscard]] std::unique_ptr<Engine::Node> Create();

}  // namespace Korvath::UpgradeItemTemplate
