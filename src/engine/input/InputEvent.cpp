/*
 * Translates keys to their names and back through one table, indexed by the enum's value.
 */
#include "engine/input/InputEvent.h"

#include <array>

namespace Korvath::Engine {
namespace {

// Same order as Key; a key added there without a name here would get an empty one.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "back", "space", "enter", "left", "right", "up", "down"};

}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : std::string_view("unknown");
}

Key KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return Key::Count;
}

}  // namespace Korvath::Engine
