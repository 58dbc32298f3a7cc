/*
 * Looks a layer name up in Names and returns its position as the sort index, remembering unknown
 * names so that each one warns once.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Log.h"

#include <set>
#include <string>

namespace Korvath::Engine {

std::int16_t SortingLayers::IdOf(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<std::int16_t>(i);
    static std::set<std::string, std::less<>> s_Reported;
    if (s_Reported.find(name) == s_Reported.end()) {
        s_Reported.emplace(name);
        Log::Warning("Unknown sorting layer '{}'; drawing it in 'Default'.", name);
    }
    // Index of "Default" in Names; the two must stay in step.
    return 1;
}

}  // namespace Korvath::Engine
