// Where textures come from. The render backend implements it; asset loading and
// text rendering use it without knowing which backend runs. The null backend
// hands out ids without pixels, so headless runs keep every sprite's metadata.
#pragma once

#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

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

    // A texture filled afterwards, band by band (UpdateTextureRows), so that a
    // large picture need not sit whole in memory beside the driver's copy. Its
    // pixels are undefined until written. 0 when it cannot be made.
    [[nodiscard]] virtual TextureId CreateBlankTexture(int width, int height) {
        const std::size_t bytes = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
        return CreateTexture(width, height, std::vector<std::uint8_t>(bytes));
    }
    // Writes rows [firstRow, firstRow + rows) of a texture made here: rgba holds
    // rows × width × 4 bytes as CreateTexture's. False (and logged) on failure.
    virtual bool UpdateTextureRows(TextureId texture, int firstRow, int rows, std::span<const std::uint8_t> rgba) {
        (void)texture, (void)firstRow, (void)rows, (void)rgba;
        return true;
    }
};

}  // namespace Korvath::Engine
