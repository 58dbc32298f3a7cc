// Draws batches with an SDL renderer (the "opengl" driver; llvmpipe where there
// is no GPU): one SDL_RenderGeometry call per batch, design pixels scaled into
// the renderer's output by its ScreenFit. The fallback where the GL batcher
// cannot have its context, and the picture that batcher is compared with.
#pragma once

#include "engine/render/ScreenFit.h"
#include "engine/render/PixelRenderBackend.h"

#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Korvath::Engine {

class SdlRenderBackend final : public PixelRenderBackend {
public:
    // The renderer stays owned by the caller and must outlive this backend,
    // unless `owned`: then the backend destroys it.
    explicit SdlRenderBackend(SDL_Renderer* renderer, bool owned = false);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    [[nodiscard]] bool SetOffscreenTarget(int width, int height) override;

    void DestroyTexture(TextureId texture) override;
    [[nodiscard]] TextureId CreateBlankTexture(int width, int height) override;
    bool UpdateTextureRows(TextureId texture, int firstRow, int rows, std::span<const std::uint8_t> rgba) override;
    void BeginFrame(const Color& clearColor) override;
    void DrawBatch(const RenderBatch& batch) override;
    void EndFrame() override;

    void OutputSize(int& width, int& height) const override;
    [[nodiscard]] std::vector<std::uint8_t> ReadPixels(int& width, int& height) override;
    void Finish() override;
    [[nodiscard]] std::string Describe() const override;

private:
    void DressSides(int width, int height) const;

    SDL_Renderer* m_Renderer;
    bool m_Owned;
    SDL_Texture* m_Target = nullptr;
    int m_TargetWidth = 0, m_TargetHeight = 0;
    std::unordered_map<TextureId, SDL_Texture*> m_Textures;
    TextureId m_NextId = 1;
    ScreenFit m_Frame;
    std::vector<BatchVertex> m_Scratch;
    void (*m_Flush)() = nullptr;  // glFlush, when the renderer is an OpenGL one
};

}  // namespace Korvath::Engine
