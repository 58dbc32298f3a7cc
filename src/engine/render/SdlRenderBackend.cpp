/*
 * Keeps a map from texture id to SDL texture and paints frames with them. BeginFrame selects the
 * target, clears it and computes m_Frame, the fit that DrawBatch and EndFrame then rely on, so a
 * frame has to run in that order. DrawBatch converts vertices to output pixels in m_Scratch and
 * submits them; EndFrame covers the sides, then presents or flushes. An offscreen target, once
 * set, replaces the window for drawing, size queries and read-back.
 */
#include "engine/render/SdlRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/SideDressing.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Korvath::Engine {

// DrawBatch and DressSides hand BatchVertex arrays to SDL through a cast, so a changed field order
// or size has to stop the build here.
static_assert(sizeof(BatchVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(BatchVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(BatchVertex, u) == offsetof(SDL_Vertex, tex_coord));

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, bool owned)
    : m_Renderer(renderer), m_Owned(owned), m_Flush(reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"))) {
    // Untextured geometry (solid UI rectangles, dimming backgrounds) uses the
    // renderer's draw blend mode, which starts as "none": without this a
    // translucent solid replaces what lies beneath instead of tinting it.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

// Textures go before the renderer, because SDL_DestroyRenderer frees the textures it still holds
// and the pointers here would then dangle. A renderer that is not owned lives on, so its textures
// have to be released one by one.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, texture] : m_Textures) SDL_DestroyTexture(texture);
    if (m_Target != nullptr) SDL_DestroyTexture(m_Target);
    if (m_Owned) SDL_DestroyRenderer(m_Renderer);
}

bool SdlRenderBackend::SetOffscreenTarget(int width, int height) {
    // The new target is made before the old one goes, so a failure leaves the old target and its
    // size in use.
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

TextureId SdlRenderBackend::CreateBlankTexture(int width, int height) {
    // A zero or negative size skips SDL and takes the same failure path.
    SDL_Texture* texture =
        width > 0 && height > 0 ? SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height) : nullptr;
    if (texture == nullptr) {
        Log::Error("Cannot create a {}x{} texture: {}", width, height, SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Ids count up from 1, which leaves 0 free to mean failure here and an untextured batch in
    // DrawBatch.
    const TextureId id = m_NextId++;
    m_Textures.emplace(id, texture);
    return id;
}

bool SdlRenderBackend::UpdateTextureRows(TextureId texture, int firstRow, int rows, std::span<const std::uint8_t> rgba) {
    const auto it = m_Textures.find(texture);
    if (it == m_Textures.end()) return false;
    int width = 0, height = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &width, &height);
    // rows is known to be positive before it enters the unsigned product. For 16 rows a 256 pixel
    // wide texture needs 256 * 16 * 4 = 16384 bytes; a longer span passes and its tail is ignored.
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
        // Falls back to the design size so that the fit still has dimensions to work with.
        width = DesignWidth;
        height = DesignHeight;
    }
}

void SdlRenderBackend::BeginFrame(const Color& clearColor) {
    // Comes first because the clip and the clear below act on the current target.
    SDL_SetRenderTarget(m_Renderer, m_Target);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    int w = 0, h = 0;
    OutputSize(w, h);
    m_Frame = ScreenFit::For(w, h, {}, m_WidestAspect);
    // Clamping first keeps the result within a byte: 0.5 gives 127.5, rounded to 128, and 1.2
    // gives 255.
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
    // top is the output row of design y = 0, so subtracting from it flips the axis: with scale 2
    // and a design height of 720, y = 100 lands on 1440 - 200 = 1240.
    const float s = m_Frame.scale, top = m_Frame.size.y * s, left = m_Frame.left;
    for (BatchVertex& v : m_Scratch) {
        v.x = v.x * s + left;
        v.y = top - v.y * s;
    }
    if (batch.clip.width > 0) {
        // The flip makes YMax the clip's top edge in the output. The origin rounds down and the
        // size up: 10.6 and 20.2 become 10 and 21.
        const Vector2 topLeft = m_Frame.DesignToOutput({batch.clip.x, batch.clip.YMax()});
        const SDL_Rect clip{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                            static_cast<int>(std::ceil(batch.clip.width * s)),
                            static_cast<int>(std::ceil(batch.clip.height * s))};
        SDL_RenderSetClipRect(m_Renderer, &clip);
    }
    // SDL copies the vertices into its own queue, so the next batch may overwrite m_Scratch.
    SDL_RenderGeometry(m_Renderer, texture, reinterpret_cast<const SDL_Vertex*>(m_Scratch.data()),
                       static_cast<int>(m_Scratch.size()), batch.indices.data(), static_cast<int>(batch.indices.size()));
    if (batch.clip.width > 0) SDL_RenderSetClipRect(m_Renderer, nullptr);
}

void SdlRenderBackend::DressSides(int width, int height) const {
    for (const DressingPart& part : SideDressing(width, height, m_Frame.left)) {
        const SDL_Rect clip{part.clip.x, part.clip.y, part.clip.width, part.clip.height};
        SDL_RenderSetClipRect(m_Renderer, part.clip.width > 0 ? &clip : nullptr);
        SDL_RenderGeometry(m_Renderer, nullptr, reinterpret_cast<const SDL_Vertex*>(part.vertices.data()),
                           static_cast<int>(part.vertices.size()), part.indices.data(), static_cast<int>(part.indices.size()));
    }
    SDL_RenderSetClipRect(m_Renderer, nullptr);
}

void SdlRenderBackend::EndFrame() {
    // left is positive when the picture leaves room beside it. The panels come after the batches
    // so that they cover what spilled over the edges.
    if (m_Frame.left > 0) {
        int w = 0, h = 0;
        OutputSize(w, h);
        DressSides(w, h);
    }
    if (m_Target == nullptr)
        SDL_RenderPresent(m_Renderer);
    else
        SDL_RenderFlush(m_Renderer);  // SDL's batching holds what a target gets until asked
    // A present into a surface nobody shows (SDL's offscreen driver: an EGL pbuffer,
    // where a swap does nothing) never hands the frame to the GL: Mesa's software
    // rasterizer then keeps every frame's geometry queued, some 300 KB a frame of a
    // crowded school. A flush ends the frame on every surface; a real swap implies one.
    if (m_Flush != nullptr) m_Flush();
}

std::vector<std::uint8_t> SdlRenderBackend::ReadPixels(int& width, int& height) {
    OutputSize(width, height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    SDL_SetRenderTarget(m_Renderer, m_Target);
    // On failure the vector comes back empty, while width and height still hold the output size.
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        Log::Error("Cannot read the frame's pixels: {}", SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

// Reading one pixel back makes SDL submit its queue and wait for the drawing to be done; the value
// itself is dropped.
void SdlRenderBackend::Finish() {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(m_Renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

std::string SdlRenderBackend::Describe() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_Renderer, &info);
    std::string text = fmt::format("sdl {}", info.name != nullptr ? info.name : "?");
    using GetString = const unsigned char* (*)(unsigned int);
    // A resolved glFlush is taken as the sign of an OpenGL renderer; without it the text ends at
    // SDL's renderer name.
    if (m_Flush != nullptr)
        if (auto* glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* gl = glGetString(0x1F01 /* GL_RENDERER */))
                text += fmt::format(" / {}", reinterpret_cast<const char*>(gl));
    return text;
}

}  // namespace Korvath::Engine
