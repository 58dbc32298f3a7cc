/*
 * Draws text as textured quads, one per line plus one for an outline, with textures rasterized
 * through SDL_ttf and kept in a least-recently-used cache. Measure and Draw both break lines with
 * TextLayout and take widths and line heights from faces fixed at MeasurePixels. Draw then derives
 * a pixel size from the transform and asks Raster for the line's texture, which uses a resizable
 * face from RasterFont on a miss. LoadFonts has to succeed first: while m_Loaded is false, Draw
 * returns at once. TtfFaces opens a set of faces independently, and LoadFonts can take them over.
 */
#include "engine/text/TtfTextRenderer.h"

#include "engine/core/Log.h"
#include "engine/text/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <fmt/format.h>
#include <vector>

namespace Korvath::Engine {

namespace {
// Layout is measured at one size and scaled, so Measure and Draw agree whatever
// size the text is finally rasterized at.
constexpr int MeasurePixels = 64;
constexpr int MinPixels = 6, MaxPixels = 256;
}  // namespace

TtfTextRenderer::TtfTextRenderer(TextureFactory& textures, std::size_t cacheCapacity, std::size_t cacheBytes)
    : m_Textures(textures), m_Capacity(std::max<std::size_t>(cacheCapacity, 1)), m_CapacityBytes(cacheBytes) {
    // The library counts its starts: each user starts and ends it once.
    if (TTF_Init() != 0)
        Log::Error("Cannot start the font library: {}", TTF_GetError());
    else
        m_TtfStarted = true;
}

// The texture factory is used here, so it must outlive the renderer. Faces are closed before
// TTF_Quit, since they may not be touched once the library has shut down.
TtfTextRenderer::~TtfTextRenderer() {
    for (const LineTexture& line : m_Lru) m_Textures.DestroyTexture(line.texture);
    for (auto& [key, font] : m_Fonts) TTF_CloseFont(font);
    for (const Sized& sized : m_Raster)
        if (sized.font != nullptr) TTF_CloseFont(sized.font);
    if (m_TtfStarted) TTF_Quit();
}

// Holds its own start of the library, so it can open faces without a renderer. An empty bold path
// falls back to the regular one.
TtfFaces::TtfFaces(const std::string& regularPath, const std::string& boldPath)
    : m_RegularPath(regularPath), m_BoldPath(boldPath.empty() ? regularPath : boldPath) {
    m_Ttf = TTF_Init() == 0;
    if (!m_Ttf) return;
    // Slots 0 and 1 are the regular and bold measuring faces. Slots 2 and 3 (regular) and 4 and 5
    // (bold) match m_Raster shifted by two. A face that fails to open stays null.
    for (std::size_t k = 0; k < m_Fonts.size(); ++k) {
        const bool bold = k == 1 || k >= 4;
        m_Fonts[k] = TTF_OpenFont((bold ? m_BoldPath : m_RegularPath).c_str(), MeasurePixels);
    }
}

// Leaves null faces and a false m_Ttf behind, so the moved-from object's destructor closes nothing
// and doesn't end the library a second time.
TtfFaces::TtfFaces(TtfFaces&& other) noexcept
    : m_RegularPath(std::move(other.m_RegularPath)), m_BoldPath(std::move(other.m_BoldPath)),
      m_Fonts(std::exchange(other.m_Fonts, {})), m_Ttf(std::exchange(other.m_Ttf, false)) {}

TtfFaces::~TtfFaces() {
    for (TTF_Font* font : m_Fonts)
        if (font != nullptr) TTF_CloseFont(font);
    if (m_Ttf) TTF_Quit();
}

// Adopts faces only into a renderer that has none yet; otherwise it loads by path and the faces
// close with the parameter. The renderer needs its own library start, because the destructor of
// `faces` gives up the one they were opened under.
bool TtfTextRenderer::LoadFonts(TtfFaces faces) {
    for (const Sized& sized : m_Raster)
        if (sized.font != nullptr) return LoadFonts(faces.m_RegularPath, faces.m_BoldPath);
    if (!m_Fonts.empty() || !m_TtfStarted) return LoadFonts(faces.m_RegularPath, faces.m_BoldPath);
    m_RegularPath = faces.m_RegularPath;
    m_BoldPath = faces.m_BoldPath;
    // A face that could not be opened ahead is opened (and its failure reported) as it would have been.
    for (std::size_t k = 0; k < 2; ++k)
        if (faces.m_Fonts[k] != nullptr)
            m_Fonts.emplace(fmt::format("{}/{}/0", k == 1 ? 'b' : 'r', MeasurePixels), std::exchange(faces.m_Fonts[k], nullptr));
    // The recorded size and outline must match the face's real state, as RasterFont compares
    // against them to decide what to change.
    for (std::size_t k = 0; k < m_Raster.size(); ++k)
        if (faces.m_Fonts[k + 2] != nullptr)
            m_Raster[k] = {std::exchange(faces.m_Fonts[k + 2], nullptr), MeasurePixels, 0};
    // Font returns null while m_Loaded is false, so the flag is raised before the two checks. They
    // find adopted faces by key and open the missing ones.
    m_Loaded = true;
    m_Loaded = Font(false, MeasurePixels, 0) != nullptr && Font(true, MeasurePixels, 0) != nullptr;
    return m_Loaded;
}

bool TtfTextRenderer::LoadFonts(const std::string& regularPath, const std::string& boldPath) {
    m_RegularPath = regularPath;
    m_BoldPath = boldPath.empty() ? regularPath : boldPath;
    m_Loaded = true;
    m_Loaded = Font(false, MeasurePixels, 0) != nullptr && Font(true, MeasurePixels, 0) != nullptr;
    return m_Loaded;
}

// Faces stay in m_Fonts until the destructor. One failed open clears m_Loaded, which stops drawing
// until LoadFonts succeeds again, and also keeps the error from being logged on each call.
TTF_Font* TtfTextRenderer::Font(bool bold, int pixelSize, int outlinePixels) {
    if (!m_Loaded) return nullptr;
    const std::string key = fmt::format("{}/{}/{}", bold ? 'b' : 'r', pixelSize, outlinePixels);
    if (auto it = m_Fonts.find(key); it != m_Fonts.end()) return it->second;
    const std::string& path = bold ? m_BoldPath : m_RegularPath;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        Log::Error("Cannot open the font '{}': {}", path, TTF_GetError());
        m_Loaded = false;
        return nullptr;
    }
    TTF_SetFontOutline(font, outlinePixels);
    m_Fonts.emplace(key, font);
    return font;
}

TTF_Font* TtfTextRenderer::RasterFont(bool bold, int pixelSize, int outlinePixels) {
    if (!m_Loaded) return nullptr;
    // Opening a face of these fonts (a CJK font of 30,000 glyphs) costs more than
    // drawing a line with it, so lines are drawn with one face per weight, with
    // and without an outline, set to each line's size: a face gets a new size or
    // outline exactly as a face opened at it would be.
    Sized& sized = m_Raster[(bold ? 2 : 0) + (outlinePixels > 0 ? 1 : 0)];
    if (sized.font == nullptr) {
        const std::string& path = bold ? m_BoldPath : m_RegularPath;
        sized.font = TTF_OpenFont(path.c_str(), pixelSize);
        if (sized.font == nullptr) {
            Log::Error("Cannot open the font '{}': {}", path, TTF_GetError());
            return nullptr;
        }
        sized.pixelSize = pixelSize;
    }
    // If resizing fails, the recorded size stays as it was and null is returned, so the line is
    // skipped and a later call tries again.
    if (sized.pixelSize != pixelSize && TTF_SetFontSize(sized.font, pixelSize) == 0) sized.pixelSize = pixelSize;
    if (sized.pixelSize != pixelSize) return nullptr;
    if (sized.outlinePixels != outlinePixels) {
        TTF_SetFontOutline(sized.font, outlinePixels);
        sized.outlinePixels = outlinePixels;
    }
    return sized.font;
}

// Scales the width at 64 pixels: 320 pixels at font size 0.36 gives 320 * 0.36 / 64 = 1.8 units.
// The copy into a string supplies the terminating zero that a string_view lacks.
float TtfTextRenderer::WidthAt(std::string_view line, bool bold, float fontSize) {
    TTF_Font* font = Font(bold, MeasurePixels, 0);
    int w = 0, h = 0;
    if (font == nullptr || line.empty() || TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w) * fontSize / MeasurePixels;
}

float TtfTextRenderer::LineHeight(bool bold, float fontSize) {
    TTF_Font* font = Font(bold, MeasurePixels, 0);
    // Without a face the line height equals the font size.
    const int skip = font != nullptr ? TTF_FontLineSkip(font) : MeasurePixels;
    return static_cast<float>(skip) * fontSize / MeasurePixels;
}

// Empty text still counts as one line, so its height is one line height. The width can exceed
// maxWidth when a single unbreakable piece is wider.
Vector2 TtfTextRenderer::Measure(std::string_view utf8, const TextStyle& style, float maxWidth) {
    const auto widthOf = [&](std::string_view line) { return WidthAt(line, style.bold, style.fontSize); };
    const auto lines = TextLayout::BreakLines(utf8, maxWidth, widthOf);
    float width = 0;
    for (const auto& line : lines) width = std::max(width, widthOf(line));
    return {width, static_cast<float>(lines.size()) * LineHeight(style.bold, style.fontSize)};
}

// The returned pointer refers to a cache entry and holds only until a later call evicts it. Text
// is rendered white and coloured by the quad's vertices, so colour is not part of the key.
const TtfTextRenderer::LineTexture* TtfTextRenderer::Raster(const std::string& line, bool bold, int pixelSize,
                                                            int outlinePixels) {
    const std::string key = fmt::format("{}/{}/{}/{}", bold ? 'b' : 'r', pixelSize, outlinePixels, line);
    if (auto it = m_Index.find(key); it != m_Index.end()) {
        // Splicing moves the entry to the front without invalidating the iterators stored in
        // m_Index.
        m_Lru.splice(m_Lru.begin(), m_Lru, it->second);
        return &*it->second;
    }
    TTF_Font* font = RasterFont(bold, pixelSize, outlinePixels);
    if (font == nullptr) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        Log::Error("Cannot draw the text '{}': {}", line, TTF_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Rows are copied one by one because the surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rgba->w * 4, pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4);
    LineTexture entry{key, m_Textures.CreateTexture(rgba->w, rgba->h, pixels), rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    if (entry.texture == 0) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(entry.width) * entry.height * 4;
    // Evicts from the back until both the count and byte limits hold. A 200 by 80 line takes
    // 64,000 bytes. A line bigger than the whole byte limit empties the cache and is still stored.
    while (!m_Lru.empty() && (m_Lru.size() >= m_Capacity || m_Bytes + bytes > m_CapacityBytes)) {
        const LineTexture& oldest = m_Lru.back();
        m_Bytes -= static_cast<std::size_t>(oldest.width) * oldest.height * 4;
        m_Textures.DestroyTexture(oldest.texture);
        m_Index.erase(oldest.key);
        m_Lru.pop_back();
    }
    m_Bytes += bytes;
    m_Lru.push_front(std::move(entry));
    m_Index.emplace(key, m_Lru.begin());
    return &m_Lru.front();
}

void TtfTextRenderer::Draw(std::string_view utf8, const TextStyle& style, const Rect& rect, const Affine2D& toSpace,
                           const SortKey& key, bool lit, DrawList& list) {
    if (!m_Loaded || utf8.empty() || style.fontSize <= 0) return;
    // The root of the determinant is the mean scale: a uniform scale of 2 gives sqrt(4) = 2,
    // rotation changes nothing, and the absolute value covers mirroring.
    const float spaceScale = std::sqrt(std::fabs(toSpace.a * toSpace.d - toSpace.b * toSpace.c));
    const float pixelsPerLocal = spaceScale * (lit ? 100.0f : 1.0f);
    const int pixelSize = std::clamp(static_cast<int>(std::lround(style.fontSize * pixelsPerLocal)), MinPixels, MaxPixels);
    // Uses the clamped size, so the text keeps its laid-out size: an unlit font size of 400 at
    // scale 1 is rasterized at 256 pixels, each 1.5625 units wide.
    const float localPerPixel = style.fontSize / static_cast<float>(pixelSize);
    const int outlinePixels = style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * pixelsPerLocal))) : 0;

    const auto widthOf = [&](std::string_view line) { return WidthAt(line, style.bold, style.fontSize); };
    const auto lines = TextLayout::BreakLines(utf8, style.wrap ? rect.width : 0, widthOf);
    const float lineHeight = LineHeight(style.bold, style.fontSize);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // y points up, so `top` is the upper edge of the block and lines go down from it. With three
    // lines of 40 centred at y = 100, they start at 160, 120 and 80.
    float top = rect.YMax();
    if (style.alignV == TextAlignV::Middle) top = rect.Center().y + blockHeight / 2;
    if (style.alignV == TextAlignV::Bottom) top = rect.y + blockHeight;

    const auto quad = [&](const LineTexture& tex, float x, float yTop, const Color& color) {
        const float w = static_cast<float>(tex.width) * localPerPixel, h = static_cast<float>(tex.height) * localPerPixel;
        list.AddQuad(key, tex.texture,
                     {Vertex{toSpace.Apply({x, yTop - h}), color, {0, 1}}, Vertex{toSpace.Apply({x + w, yTop - h}), color, {1, 1}},
                      Vertex{toSpace.Apply({x + w, yTop}), color, {1, 0}}, Vertex{toSpace.Apply({x, yTop}), color, {0, 0}}},
                     lit);
    };
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Nothing is drawn for an empty line, but k still advances, so its height stays blank.
        if (lines[k].empty()) continue;
        const LineTexture* fill = Raster(lines[k], style.bold, pixelSize, 0);
        if (fill == nullptr) continue;
        const LineTexture fillCopy = *fill;  // a second raster may evict it from the cache
        const float w = static_cast<float>(fillCopy.width) * localPerPixel;
        float x = rect.x;
        if (style.alignH == TextAlignH::Center) x = rect.Center().x - w / 2;
        if (style.alignH == TextAlignH::Right) x = rect.XMax() - w;
        const float yTop = top - lineHeight * static_cast<float>(k);
        if (outlinePixels > 0) {
            if (const LineTexture* outline = Raster(lines[k], style.bold, pixelSize, outlinePixels)) {
                // An outlined texture is larger by the outline on each side, so it shifts left and
                // up by that much to line up with the fill. If it can't be made, the fill is still
                // drawn.
                const float o = static_cast<float>(outlinePixels) * localPerPixel;
                quad(*outline, x - o, yTop + o, style.outlineColor);
            }
        }
        quad(fillCopy, x, yTop, style.color);
    }
}

}  // namespace Korvath::Engine
