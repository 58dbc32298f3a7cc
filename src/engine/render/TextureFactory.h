// Where textures come from. The render backend implements it; asset loading and
// text rendering use it without knowing which backend runs. The null backend
// hands out ids without pixels, so headless runs keep every sprite's metadata.
#pragma once

#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <span>

namespace Korvath::Engine {

class TextureFactory {
public:
    virtual ~TextureFactory() = default;
    // rgba: width × height × 4 bytes, straight (not premultiplied) alpha, rows top to bottom.
    [[nodiscard]] virtual TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    // False for a factory that keeps no pixels (the null backend): loaders then
    // read a picture's size and never decode it.
    [[nodiscard]] virtual bool KeepsPixels() const { return true; }
};

}  // namespace Korvath::Engine
