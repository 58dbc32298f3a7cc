// Draws engine draw lists into an offscreen picture with SDL's renderer and
// writes it as a PNG: the look book's contact sheets. Textures are created
// through the engine's TextureFactory interface so that the asset manager can
// load the sprite atlases for it.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextureFactory.h"

#include <filesystem>
#include <map>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Korvath::Tools {

class SheetRenderer final : public Engine::TextureFactory {
public:
    // Throws std::runtime_error when SDL cannot give a renderer.
    SheetRenderer();
    ~SheetRenderer() override;
    SheetRenderer(const SheetRenderer&) = delete;
    SheetRenderer& operator=(const SheetRenderer&) = delete;

    [[nodiscard]] Engine::TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
    void DestroyTexture(Engine::TextureId texture) override;

    // Starts a new sheet of that size in pixels filled with the colour.
    void Begin(int width, int height, const Engine::Color& background);
    // Pixels, origin top-left.
    void FillRect(const Engine::Rect& pixels, const Engine::Color& color);
    // World items with `origin` (pixels, top-left origin) as the world's (0, 0), y up,
    // sorted by order in layer, then depth, then submission; alpha fades the whole list.
    void Draw(const Engine::DrawList& list, Engine::Vector2 origin, float pixelsPerUnit, float alpha = 1);
    // Returns false (with the reason logged) when the picture cannot be read or written.
    [[nodiscard]] bool Save(const std::filesystem::path& png) const;

private:
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Target = nullptr;
    int m_Width = 0, m_Height = 0;
    std::map<Engine::TextureId, SDL_Texture*> m_Textures;
    Engine::TextureId m_NextId = 1;
};

}  // namespace Korvath::Tools
