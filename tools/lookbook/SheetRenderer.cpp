/*
 * Draws engine draw lists and flat rectangles onto one SDL target texture and saves it as a PNG.
 * Textures are created first and referred to by id; Begin then opens a sheet, FillRect and Draw
 * add to it in call order, and Save reads it back. The renderer's current target is the shared
 * state, so Begin must come before drawing and saving.
 */
#include "SheetRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Korvath::Tools {

using namespace Engine;

namespace {
// alpha scales only the colour's own alpha, before clamping: 0.5 * 0.5 = 0.25 becomes 64.
SDL_Color ToSdl(const Color& c, float alpha = 1) {
    const auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}
}  // namespace

SheetRenderer::SheetRenderer() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    m_Window = SDL_CreateWindow("lookbook", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    if (m_Window == nullptr) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
    m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Falls back to software rendering where no accelerated renderer with target support is
    // available.
    if (m_Renderer == nullptr) m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    if (m_Renderer == nullptr) throw std::runtime_error(std::string("SDL renderer: ") + SDL_GetError());
    // SDL reads this hint when a texture is created, so it has to be set before the first
    // CreateTexture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

SheetRenderer::~SheetRenderer() {
    // Textures go before the renderer, because destroying an SDL renderer also frees its textures
    // and would leave these pointers dangling.
    for (auto& [id, texture] : m_Textures) SDL_DestroyTexture(texture);
    if (m_Target != nullptr) SDL_DestroyTexture(m_Target);
    if (m_Renderer != nullptr) SDL_DestroyRenderer(m_Renderer);
    if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Expects tightly packed rows of width * 4 bytes. Returns 0 when SDL cannot create the texture;
// otherwise the id stays valid until DestroyTexture.
TextureId SheetRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory as
    // R, G, B, A.
    SDL_Texture* texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        Log::Error("lookbook: texture {}x{}: {}", width, height, SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const TextureId id = m_NextId++;
    m_Textures.emplace(id, texture);
    return id;
}

void SheetRenderer::DestroyTexture(TextureId texture) {
    // An unknown id is ignored, so destroying the same one twice is harmless.
    if (const auto it = m_Textures.find(texture); it != m_Textures.end()) {
        SDL_DestroyTexture(it->second);
        m_Textures.erase(it);
    }
}

// Starts a new sheet and discards the previous one, so Save has to be called before the next
// Begin.
void SheetRenderer::Begin(int width, int height, const Color& background) {
    if (m_Target != nullptr) SDL_DestroyTexture(m_Target);
    m_Target = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (m_Target == nullptr) throw std::runtime_error(std::string("SDL target: ") + SDL_GetError());
    m_Width = width;
    m_Height = height;
    SDL_SetRenderTarget(m_Renderer, m_Target);
    const SDL_Color c = ToSdl(background);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    // Clearing replaces pixels rather than blending, so the background's alpha reaches the sheet
    // unchanged.
    SDL_RenderClear(m_Renderer);
}

void SheetRenderer::FillRect(const Rect& pixels, const Color& color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect r{pixels.x, pixels.y, pixels.width, pixels.height};
    SDL_RenderFillRectF(m_Renderer, &r);
}

// origin is the sheet pixel where the list's world origin lands, and alpha fades the whole list.
void SheetRenderer::Draw(const DrawList& list, Vector2 origin, float pixelsPerUnit, float alpha) {
    std::vector<const DrawItem*> items;
    for (const DrawItem& item : list.Items()) items.push_back(&item);
    // Lower order is drawn first, then greater depth, then lower sequence, so later items cover
    // earlier ones. Sorting pointers leaves the caller's list untouched and avoids copying vertex
    // data.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem* a, const DrawItem* b) {
        if (a->key.order != b->key.order) return a->key.order < b->key.order;
        if (a->key.depth != b->key.depth) return a->key.depth > b->key.depth;
        return a->key.sequence < b->key.sequence;
    });
    std::vector<SDL_Vertex> vertices;
    for (const DrawItem* item : items) {
        const auto it = m_Textures.find(item->texture);
        // An item whose texture id is not found is still drawn, with its vertex colours alone.
        SDL_Texture* texture = it != m_Textures.end() ? it->second : nullptr;
        vertices.clear();
        // World y points up and sheet y down, hence the subtraction: with origin (100, 200) and 50
        // pixels per unit, (1, 2) lands at (150, 100).
        for (const Vertex& v : item->vertices)
            vertices.push_back({{origin.x + v.position.x * pixelsPerUnit, origin.y - v.position.y * pixelsPerUnit},
                                ToSdl(v.color, alpha),
                                {v.uv.x, v.uv.y}});
        // Indices count from the item's own first vertex, so each item needs its own call.
        SDL_RenderGeometry(m_Renderer, texture, vertices.data(), static_cast<int>(vertices.size()), item->indices.data(),
                           static_cast<int>(item->indices.size()));
    }
}

bool SheetRenderer::Save(const std::filesystem::path& png) const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(m_Width) * m_Height * 4);
    // Reads the current target at the size given to Begin, in the same byte layout as the
    // textures, which is what the PNG writer takes on a little-endian machine.
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), m_Width * 4) != 0) {
        Log::Error("lookbook: cannot read the sheet back: {}", SDL_GetError());
        return false;
    }
    if (stbi_write_png(png.string().c_str(), m_Width, m_Height, 4, pixels.data(), m_Width * 4) == 0) {
        Log::Error("lookbook: cannot write {}", png.string());
        return false;
    }
    return true;
}

}  // namespace Korvath::Tools
