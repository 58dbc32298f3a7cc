/*
 * Ties a backend texture to one object's lifetime, creating it in the initialiser list and
 * destroying it through the same factory.
 */
#include "engine/assets/Texture.h"

namespace Korvath::Engine {

Texture::Texture(TextureFactory& factory, int width, int height, std::span<const std::uint8_t> rgba)
    : m_Factory(factory), m_Id(factory.CreateTexture(width, height, rgba)), m_Width(width), m_Height(height) {}

Texture::~Texture() { m_Factory.DestroyTexture(m_Id); }

}  // namespace Korvath::Engine
