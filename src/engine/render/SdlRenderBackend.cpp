#include "engine/render/SdlRenderBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Korvath::Engine {

static_assert(sizeof(BatchVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(BatchVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(BatchVertex, u) == offsetof(SDL_Vertex, tex_coord));

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : m_Renderer(renderer), m_Flush(reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"))) {
    // Untextured geometry (solid UI rectangles, dimming backgrounds) uses the
    // renderer's draw blend mode, which starts as "none": without this a
    // translucent solid replaces what lies beneath instead of tinting it.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, texture] : m_Textures) SDL_DestroyTexture(texture);
    if (m_Target != nullptr) SDL_DestroyTexture(m_Target);
}

bool SdlRenderBackend::SetOffscreenTarget(int width, int height) {
    SDL_Texture* target =
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (target == nullptr) {
        Log::Error("Cannot create a {}x{} offscreen target: {}", width, height, SDL_GetError());
        return false;
    }
    if (m_Target != nullptr) SDL_DestroyTexture(m_Target);
    m_Target = target;
    m_TargetWidth = width;
    m_TargetHeight = height;
    return true;
}

TextureId SdlRenderBackend::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Texture of {}x{} needs {} bytes, got {}.", width, height, static_cast<std::size_t>(width) * height * 4,
                   rgba.size());
        return 0;
    }
    const TextureId id = CreateBlankTexture(width, height);
    if (id != 0 && !UpdateTextureRows(id, 0, height, rgba)) {
        DestroyTexture(id);
        return 0;
    }
    return id;
}

TextureId SdlRenderBackend::CreateBlankTexture(int width, int height) {
    SDL_Texture* texture =
        width > 0 && height > 0 ? SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height) : nullptr;
    if (texture == nullptr) {
        Log::Error("Cannot create a {}x{} texture: {}", width, height, SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const TextureId id = m_NextId++;
    m_Textures.emplace(id, texture);
    return id;
}

bool SdlRenderBackend::UpdateTextureRows(TextureId texture, int firstRow, int rows, std::span<const std::uint8_t> rgba) {
    const auto it = m_Textures.find(texture);
    if (it == m_Textures.end()) return false;
    int width = 0, height = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &width, &height);
    if (firstRow < 0 || rows <= 0 || firstRow + rows > height || rgba.size() < static_cast<std::size_t>(width) * rows * 4) {
        Log::Error("Rows {} to {} of a {}x{} texture need {} bytes, got {}.", firstRow, firstRow + rows, width, height,
                   static_cast<std::size_t>(width) * std::max(rows, 0) * 4, rgba.size());
        return false;
    }
    const SDL_Rect band{0, firstRow, width, rows};
    if (SDL_UpdateTexture(it->second, &band, rgba.data(), width * 4) != 0) {
        Log::Error("Cannot fill a {}x{} texture: {}", width, height, SDL_GetError());
        return false;
    }
    return true;
}

void SdlRenderBackend::DestroyTexture(TextureId texture) {
    if (auto it = m_Textures.find(texture); it != m_Textures.end()) {
        SDL_DestroyTexture(it->second);
        m_Textures.erase(it);
    }
}

void SdlRenderBackend::OutputSize(int& width, int& height) const {
    if (m_Target != nullptr) {
        width = m_TargetWidth;
        height = m_TargetHeight;
    } else if (SDL_GetRendererOutputSize(m_Renderer, &width, &height) != 0) {
        width = DesignWidth;
        height = DesignHeight;
    }
}

void SdlRenderBackend::BeginFrame(const Color& clearColor) {
    SDL_SetRenderTarget(m_Renderer, m_Target);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    int w = 0, h = 0;
    OutputSize(w, h);
    m_Frame = ScreenFit::For(w, h, {}, m_WidestAspect);
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
    SDL_SetRenderDrawColor(m_Renderer, byte(clearColor.r), byte(clearColor.g), byte(clearColor.b), 255);
    SDL_RenderClear(m_Renderer);
}

void SdlRenderBackend::DrawBatch(const RenderBatch& batch) {
    SDL_Texture* texture = nullptr;
    if (batch.texture != 0) {
        auto it = m_Textures.find(batch.texture);
        if (it == m_Textures.end()) return;  // destroyed or never made: nothing sensible to draw
        texture = it->second;
    }
    // Design pixels (y up) to output pixels (y down).
    m_Scratch.assign(batch.vertices.begin(), batch.vertices.end());
    const float s = m_Frame.scale, top = m_Frame.size.y * s, left = m_Frame.left;
    for (BatchVertex& v : m_Scratch) {
        v.x = v.x * s + left;
        v.y = top - v.y * s;
    }
    if (batch.clip.width > 0) {
        const Vector2 topLeft = m_Frame.DesignToOutput({batch.clip.x, batch.clip.YMax()});
        const SDL_Rect clip{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                            static_cast<int>(std::ceil(batch.clip.width * s)),
                            static_cast<int>(std::ceil(batch.clip.height * s))};
        SDL_RenderSetClipRect(m_Renderer, &clip);
    }
    SDL_RenderGeometry(m_Renderer, texture, reinterpret_cast<const SDL_Vertex*>(m_Scratch.data()),
                       static_cast<int>(m_Scratch.size()), batch.indices.data(), static_cast<int>(batch.indices.size()));
    if (batch.clip.width > 0) SDL_RenderSetClipRect(m_Renderer, nullptr);
}

void SdlRenderBackend::DressSides(int width, int height) const {
    // Dark lacquered panels with a lattice, framed in wood where they meet the
    // game: what the game draws past its edges ends under them.
    const int side = static_cast<int>(std::ceil(m_Frame.left));
    const int inner = width - side;
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, 0x2e, 0x21, 0x1f, 255);
    const SDL_Rect panels[] = {{0, 0, side, height}, {inner, 0, side, height}};
    SDL_RenderFillRects(m_Renderer, panels, 2);
    const int cell = std::max(24, height / 16);
    SDL_SetRenderDrawColor(m_Renderer, 0x4a, 0x35, 0x30, 255);
    for (const SDL_Rect& panel : panels) {
        SDL_RenderSetClipRect(m_Renderer, &panel);
        for (int d = -height; d < panel.w + height; d += cell) {
            SDL_RenderDrawLine(m_Renderer, panel.x + d, 0, panel.x + d + height, height);
            SDL_RenderDrawLine(m_Renderer, panel.x + d, height, panel.x + d + height, 0);
        }
    }
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    const int frame = std::max(4, height / 160);
    SDL_SetRenderDrawColor(m_Renderer, 0x8a, 0x5a, 0x34, 255);
    const SDL_Rect wood[] = {{side - 2 * frame, 0, frame, height}, {inner + frame, 0, frame, height}};
    SDL_RenderFillRects(m_Renderer, wood, 2);
    SDL_SetRenderDrawColor(m_Renderer, 0x3b, 0x2a, 0x28, 255);
    const SDL_Rect edge[] = {{side - frame, 0, frame, height}, {inner, 0, frame, height}};
    SDL_RenderFillRects(m_Renderer, edge, 2);
}

void SdlRenderBackend::EndFrame() {
    if (m_Frame.left > 0) {
        int w = 0, h = 0;
        OutputSize(w, h);
        DressSides(w, h);
    }
    if (m_Target == nullptr) SDL_RenderPresent(m_Renderer);
    // A present into a surface nobody shows (SDL's offscreen driver: an EGL pbuffer,
    // where a swap does nothing) never hands the frame to the GL: Mesa's software
    // rasterizer then keeps every frame's geometry queued, some 300 KB a frame of a
    // crowded school. A flush ends the frame on every surface; a real swap implies one.
    if (m_Flush != nullptr) m_Flush();
}

std::vector<std::uint8_t> SdlRenderBackend::ReadPixels(int& width, int& height) const {
    OutputSize(width, height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    SDL_SetRenderTarget(m_Renderer, m_Target);
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        Log::Error("Cannot read the frame's pixels: {}", SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

bool SdlRenderBackend::SavePng(const std::string& path) const {
    int w = 0, h = 0;
    const std::vector<std::uint8_t> pixels = ReadPixels(w, h);
    if (pixels.empty()) return false;
    if (stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) == 0) {
        Log::Error("Cannot write the screenshot '{}'.", path);
        return false;
    }
    return true;
}

}  // namespace Korvath::Engine
