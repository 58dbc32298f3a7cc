// Renders one small scene at a time with the game's pixel backend and render
// system into an offscreen target of the design's aspect, and hands back the
// pixels: one frame of a contact sheet. Sorting groups, sprite pivots, mirroring
// and tinting are the game's own, so what the sheet shows is what the game draws.
#pragma once

#include "engine/render/RenderSystem.h"
#include "engine/render/PixelRenderBackend.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Window;

namespace Korvath::Tools {

class OffscreenStage {
public:
    // The frame is width × height pixels (9:16, like the design) and shows
    // `viewHeight` world units centred on `center`. Throws std::runtime_error when
    // SDL gives no renderer.
    OffscreenStage(int width, int height, Engine::Vector2 center, float viewHeight);
    ~OffscreenStage();
    OffscreenStage(const OffscreenStage&) = delete;
    OffscreenStage& operator=(const OffscreenStage&) = delete;

    [[nodiscard]] Engine::TextureFactory& Textures() { return *m_Backend; }
    [[nodiscard]] float PixelsPerUnit() const { return static_cast<float>(m_Height) / m_ViewHeight; }

    // Draws `world` over the clear colour; RGBA rows top to bottom, empty on failure.
    [[nodiscard]] std::vector<std::uint8_t> Render(Engine::Node& world, const Engine::Color& clear);

private:
    SDL_Window* m_Window = nullptr;
    std::unique_ptr<Engine::PixelRenderBackend> m_Backend;
    std::unique_ptr<Engine::RenderSystem> m_System;
    Engine::Node m_CameraNode{"Camera"};
    int m_Width, m_Height;
    float m_ViewHeight;
};

}  // namespace Korvath::Tools
