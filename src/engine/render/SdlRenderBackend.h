// Draws batches with an SDL renderer (the "opengl" driver; llvmpipe where there
// is no GPU): one SDL_RenderGeometry call per batch, design pixels scaled into
// the renderer's output by its ScreenFit. With an offscreen target it draws into a texture of a
// chosen size instead of the window, for screenshots and benchmarks.
#pragma once

#include "engine/render/ScreenFit.h"
#include "engine/render/RenderBackend.h"

#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Korvath::Engine {

class SdlRenderBackend final : public RenderBackend {
public:
    // The renderer stays owned by the caller and must outlive this backend.
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // Draws into a width × height texture from now on; false (and logged) if the
    // renderer cannot make one.
    [[nodiscard]] bool SetOffscreenTarget(int width, int height);
    // The widest the game's screen is drawn (ScreenFit); an output wider than
    // that shows the game in its middle between two dressed sides.
    void SetWidestAspect(float aspect) { m_WidestAspect = aspect; }

    [[nodiscard]] TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
    void DestroyTexture(TextureId texture) override;
    [[nodiscard]] TextureId CreateBlankTexture(int width, int height) override;
    bool UpdateTextureRows(TextureId texture, int firstRow, int rows, std::span<const std::uint8_t> rgba) override;
    void BeginFrame(const Color& clearColor) override;
    void DrawBatch(const RenderBatch& batch) override;
    void EndFrame() override;

    // The current output's size: the offscreen target, or the window's drawable size.
    void OutputSize(int& width, int& height) const;
    // RGBA rows top to bottom of the current output; empty on failure.
    [[nodiscard]] std::vector<std::uint8_t> ReadPixels(int& width, int& height) const;
    // Writes the current output as PNG; false (and logged) on failure.
    [[nodiscard]] bool SavePng(const std::string& path) const;

private:
    void DressSides(int width, int height) const;

    SDL_Renderer* m_Renderer;
    float m_WidestAspect = 0;
    SDL_Texture* m_Target = nullptr;
    int m_TargetWidth = 0, m_TargetHeight = 0;
    std::unordered_map<TextureId, SDL_Texture*> m_Textures;
    TextureId m_NextId = 1;
    ScreenFit m_Frame;
    std::vector<BatchVertex> m_Scratch;
    void (*m_Flush)() = nullptr;  // glFlush, when the renderer is an OpenGL one
};

}  // namespace Korvath::Engine
