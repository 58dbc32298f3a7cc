/*
 * Turns a hex colour string into float channels by packing it into one RGBA value and dividing
 * each byte by 255.
 */
#include "engine/core/Math.h"

#include <cstring>
#include <cstdlib>

namespace Korvath::Engine {

Color Color::FromHex(const char* hex) {
    if (hex == nullptr || hex[0] != '#') return White();
    const std::size_t len = std::strlen(hex + 1);
    if (len != 6 && len != 8) return White();
    char* end = nullptr;
    const unsigned long v = std::strtoul(hex + 1, &end, 16);
    if (end != hex + 1 + len) return White();
    // Six digits get full alpha: "#ff8000" becomes 0xff8000ff, about (1, 0.5, 0, 1).
    const unsigned long rgba = len == 6 ? (v << 8) | 0xffu : v;
    return {static_cast<float>((rgba >> 24) & 0xff) / 255.0f, static_cast<float>((rgba >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xff) / 255.0f, static_cast<float>(rgba & 0xff) / 255.0f};
}

}  // namespace Korvath::Engine
