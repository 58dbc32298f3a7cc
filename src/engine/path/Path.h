// The answer to a path request: either an error (with a reason for the log) or
// world waypoints whose first is the requested start and whose last is the
// requested end, exactly as given.
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Korvath::Engine {

struct Path {
    bool error = false;
    std::string errorText;
    std::vector<Vector2> waypoints;
};

}  // namespace Korvath::Engine
