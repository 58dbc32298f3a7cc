// Where a frame's batches go. The render system hands over batches already
// sorted, lit and in design pixels (origin bottom-left, y up); the backend maps
// them over its whole output (ScreenFit, never letterboxed) and draws. The pixel
// backends (PixelRenderBackend.h) draw with the GPU; the null backend draws
// nothing, for headless runs.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/TextureFactory.h"

#include <cstdint>
#include <span>

namespace Korvath::Engine {

// Byte colour and float positions, laid out as SDL_Vertex so both pixel backends
// hand a batch to the GPU without converting it.
struct BatchVertex {
    float x = 0, y = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

struct RenderBatch {
    TextureId texture = 0;
    Rect clip;  // design pixels; width 0 = none
    std::span<const BatchVertex> vertices;
    std::span<const int> indices;
};

class RenderBackend : public TextureFactory {
public:
    // Clears the whole output to clearColor.
    virtual void BeginFrame(const Color& clearColor) = 0;
    virtual void DrawBatch(const RenderBatch& batch) = 0;
    // Shows the frame (window) or leaves it in the offscreen target.
    virtual void EndFrame() = 0;
};

}  // namespace Korvath::Engine
