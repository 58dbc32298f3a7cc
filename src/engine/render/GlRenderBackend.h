// Draws a frame's batches with GL 3.3 core (desktop) or GLES 3 (phone): every
// batch of the frame goes into one vertex and one index buffer, uploaded once
// when the frame is drawn, and one indexed draw per batch in the order the
// render system sorted them, with the texture bound and the scissor set only
// where they change. The picture is SDL's renderer's: straight alpha blended as
// SDL_BLENDMODE_BLEND does (colour by source alpha, alpha over), linear
// filtering clamped at the edges, the clip as the same whole-pixel rectangle,
// the dressed sides of a wide window. The functions come from
// SDL_GL_GetProcAddress, so no loader library is needed.
#pragma once

#include "engine/render/PixelRenderBackend.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/SideDressing.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;

namespace Korvath::Engine {

struct GlFunctions;

class GlRenderBackend final : public PixelRenderBackend {
public:
    // A context on `window` (made with PrepareWindowFor's flags for this path);
    // null, with the reason in `error`, when it cannot be had or lacks what the
    // batcher needs. The window must outlive the backend.
    [[nodiscard]] static std::unique_ptr<GlRenderBackend> Open(SDL_Window* window, bool es, std::string& error);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void DestroyTexture(TextureId texture) override;
    [[nodiscard]] TextureId CreateBlankTexture(int width, int height) override;
    bool UpdateTextureRows(TextureId texture, int firstRow, int rows, std::span<const std::uint8_t> rgba) override;
    void BeginFrame(const Color& clearColor) override;
    void DrawBatch(const RenderBatch& batch) override;
    void EndFrame() override;

    [[nodiscard]] bool SetOffscreenTarget(int width, int height) override;
    void OutputSize(int& width, int& height) const override;
    [[nodiscard]] std::vector<std::uint8_t> ReadPixels(int& width, int& height) override;
    void Finish() override;
    [[nodiscard]] std::string Describe() const override;

private:
    struct Draw {
        unsigned texture;
        OutputRect scissor;  // width 0: none
        std::size_t firstIndex, count;
    };

    GlRenderBackend(SDL_Window* window, void* context, bool es);
    [[nodiscard]] bool Build(std::string& error);
    void Add(unsigned texture, const OutputRect& scissor, std::span<const BatchVertex> vertices, std::span<const int> indices,
             bool outputPixels);
    void DrawPending();

    SDL_Window* m_Window;
    void* m_Context;
    bool m_Es;
    std::unique_ptr<GlFunctions> m_Gl;
    unsigned m_Program = 0, m_VertexArray = 0, m_VertexBuffer = 0, m_IndexBuffer = 0, m_White = 0;
    int m_MapLocation = -1;
    unsigned m_TargetFramebuffer = 0, m_TargetTexture = 0;
    int m_TargetWidth = 0, m_TargetHeight = 0;
    struct Texture {
        unsigned name;
        int width, height;
    };
    std::unordered_map<TextureId, Texture> m_Textures;
    TextureId m_NextId = 1;
    ScreenFit m_Frame;
    int m_OutputWidth = 0, m_OutputHeight = 0;
    std::vector<BatchVertex> m_Vertices;
    std::vector<unsigned> m_Indices;
    std::vector<Draw> m_Draws;
};

}  // namespace Korvath::Engine
