// A texture owned by the asset that loaded it: created through the backend's
// TextureFactory and destroyed with the last reference. The factory must outlive
// every texture it made (the app destroys the asset manager before the renderer).
#pragma once

#include "engine/render/TextureFactory.h"

#include <cstdint>
#include <span>

namespace Korvath::Engine {

class Texture {
public:
    Texture(TextureFactory& factory, int width, int height, std::span<const std::uint8_t> rgba);
    // Takes over a texture the factory made (0 for none).
    Texture(TextureFactory& factory, TextureId texture, int width, int height)
        : m_Factory(factory), m_Id(texture), m_Width(width), m_Height(height) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] TextureId Id() const { return m_Id; }
    [[nodiscard]] int Width() const { return m_Width; }
    [[nodiscard]] int Height() const { return m_Height; }

private:
    TextureFactory& m_Factory;
    TextureId m_Id;
    int m_Width, m_Height;
};

}  // namespace Korvath::Engine
