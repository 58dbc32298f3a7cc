/*
 * Keeps demo builders in a map sorted by name, which Register fills and Find and Names read;
 * registering a name again replaces its builder.
 */
#include "engine/app/DemoScenes.h"

#include <map>

namespace Korvath::Engine {

namespace {
// The function-local static is created on first use, so Register also works during static
// initialisation.
std::map<std::string, DemoScenes::Builder, std::less<>>& Registry() {
    static std::map<std::string, DemoScenes::Builder, std::less<>> s_Registry;
    return s_Registry;
}
}  // namespace

void DemoScenes::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }

const DemoScenes::Builder* DemoScenes::Find(std::string_view name) {
    const auto it = Registry().find(name);
    return it != Registry().end() ? &it->second : nullptr;
}

std::string DemoScenes::Names() {
    std::string names;
    for (const auto& [name, builder] : Registry()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace Korvath::Engine
