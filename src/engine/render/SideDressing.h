// What a desktop window wider than the game shows beside it: dark lacquered
// panels with a lattice, framed in wood where they meet the game, so what the
// game draws past its edges ends under them. Untextured geometry in output
// pixels (origin top-left, y down), drawn last by every pixel backend.
#pragma once

#include "engine/render/RenderBackend.h"

#include <vector>

namespace Korvath::Engine {

struct OutputRect {
    int x = 0, y = 0, width = 0, height = 0;  // width 0: the whole output
};

struct DressingPart {
    OutputRect clip;
    std::vector<BatchVertex> vertices;
    std::vector<int> indices;
};

// `side`: output pixels of the game's screen's left edge (ScreenFit::left); the
// right side mirrors it.
[[nodiscard]] std::vector<DressingPart> SideDressing(int width, int height, float side);

}  // namespace Korvath::Engine
