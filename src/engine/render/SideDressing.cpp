/*
 * Builds the side panels as four parts in painting order: both backgrounds, the left lattice, the
 * right lattice, then the frame strips that cover the lattice ends. SideDressing works out the
 * sizes, and the helpers append coloured quads to the part they are given.
 */
#include "engine/render/SideDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Korvath::Engine {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

void Quad(DressingPart& part, const Rgb& c, float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    // Indices start after the vertices already there, so quads can share a part: the second one
    // uses 4, 5, 6 and 4, 6, 7. The corners must follow the outline for these triangles to fill
    // it.
    const int base = static_cast<int>(part.vertices.size());
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}})
        part.vertices.push_back({x, y, c.r, c.g, c.b, 255, 0, 0});
    for (const int i : {0, 1, 2, 0, 2, 3}) part.indices.push_back(base + i);
}

void Fill(DressingPart& part, const Rgb& c, const OutputRect& r) {
    const auto x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
    const auto x1 = static_cast<float>(r.x + r.width), y1 = static_cast<float>(r.y + r.height);
    Quad(part, c, x0, y0, x1, y0, x1, y1, x0, y1);
}

// A one pixel wide line at 45 degrees from (x, y0) to (x + (y1 - y0) * dir, y1):
// a parallelogram covering one pixel in each row.
void Diagonal(DressingPart& part, const Rgb& c, float x, float y0, float y1, float dir) {
    const float x1 = x + (y1 - y0) * dir;
    Quad(part, c, x, y0, x + 1, y0, x1 + 1, y1, x1, y1);
}

}  // namespace

// left must be above 0: a side of 0 would give the lattices a clip of width 0, which stands for
// the whole output.
std::vector<DressingPart> SideDressing(int width, int height, float left) {
    // Rounds up so that a partly covered column belongs to the panel: 239.5 becomes 240.
    const int side = static_cast<int>(std::ceil(left));
    const int inner = width - side;
    const auto h = static_cast<float>(height);
    std::vector<DressingPart> parts(4);
    const OutputRect panels[] = {{0, 0, side, height}, {inner, 0, side, height}};
    for (const OutputRect& panel : panels) Fill(parts[0], {0x2e, 0x21, 0x1f}, panel);
    const int cell = std::max(24, height / 16);
    for (int p = 0; p < 2; ++p) {
        const OutputRect& panel = panels[p];
        DressingPart& lattice = parts[1 + p];
        lattice.clip = panel;
        // Each line runs one height sideways, so those starting up to a height left of the panel
        // can still cross it; the clip cuts the rest.
        for (int d = -height; d < panel.width + height; d += cell) {
            const auto x = static_cast<float>(panel.x + d);
            Diagonal(lattice, {0x4a, 0x35, 0x30}, x, 0, h, 1);
            Diagonal(lattice, {0x4a, 0x35, 0x30}, x + h, 0, h, -1);
        }
    }
    // At 1920x1080 with a side of 240, frame is 6: wood covers columns 228 to 234 and the dark
    // strip 234 to 240, mirrored from 1680 to 1692.
    const int frame = std::max(4, height / 160);
    Fill(parts[3], {0x8a, 0x5a, 0x34}, {side - 2 * frame, 0, frame, height});
    Fill(parts[3], {0x8a, 0x5a, 0x34}, {inner + frame, 0, frame, height});
    Fill(parts[3], {0x3b, 0x2a, 0x28}, {side - frame, 0, frame, height});
    Fill(parts[3], {0x3b, 0x2a, 0x28}, {inner, 0, frame, height});
    return parts;
}

}  // namespace Korvath::Engine
