// Text with SDL2_ttf: each laid-out line is rasterized once in white (and once
// more for its outline) into a texture kept in a least-recently-used cache keyed
// by text and raster style; colour comes from the vertex tint, so recolouring a
// text costs nothing. Lit text is world text (one unit = 100 design pixels),
// unlit text is screen text (design pixels); that fixes the raster size.
#pragma once

#include "engine/render/TextureFactory.h"
#include "engine/text/TextRenderer.h"

#include <array>
#include <list>
#include <string>
#include <unordered_map>

struct _TTF_Font;

namespace Korvath::Engine {

// A pair of fonts' faces opened ahead of the renderer that draws with them:
// these fonts are large (30,000 glyphs), opening their faces takes milliseconds,
// and a thread can do it while the window opens. FreeType's faces and library
// are used from one thread at a time: the faces go to TtfTextRenderer::LoadFonts
// only once the thread that opened them is done (joined).
class TtfFaces {
public:
    TtfFaces() = default;
    // An empty boldPath opens the regular font for bold too.
    TtfFaces(const std::string& regularPath, const std::string& boldPath);
    TtfFaces(TtfFaces&& other) noexcept;
    TtfFaces& operator=(TtfFaces&&) = delete;
    ~TtfFaces();

private:
    friend class TtfTextRenderer;
    std::string m_RegularPath, m_BoldPath;
    // Measured regular and bold, then drawn regular, regular outlined, bold, bold outlined.
    std::array<_TTF_Font*, 6> m_Fonts{};
    bool m_Ttf = false;
};

class TtfTextRenderer final : public TextRenderer {
public:
    // Texture ids come from textures, which must outlive this renderer. The cache
    // keeps at most cacheCapacity lines and cacheBytes of their pixels (the newest
    // line is kept whatever its size): a count alone lets a few hundred long lines
    // at a large size hold hundreds of megabytes of textures.
    explicit TtfTextRenderer(TextureFactory& textures, std::size_t cacheCapacity = 256,
                             std::size_t cacheBytes = std::size_t{16} << 20);
    ~TtfTextRenderer() override;
    TtfTextRenderer(const TtfTextRenderer&) = delete;
    TtfTextRenderer& operator=(const TtfTextRenderer&) = delete;

    // An empty boldPath draws bold with the regular face. False (and logged) when
    // a font cannot be opened; the renderer then draws nothing.
    [[nodiscard]] bool LoadFonts(const std::string& regularPath, const std::string& boldPath);
    // The same with faces opened ahead: the text drawn is the same to the pixel.
    [[nodiscard]] bool LoadFonts(TtfFaces faces);

    [[nodiscard]] Vector2 Measure(std::string_view utf8, const TextStyle& style, float maxWidth) override;
    void Draw(std::string_view utf8, const TextStyle& style, const Rect& rect, const Affine2D& toSpace,
              const SortKey& key, bool lit, DrawList& list) override;

    [[nodiscard]] std::size_t CachedLines() const { return m_Lru.size(); }
    [[nodiscard]] std::size_t CachedBytes() const { return m_Bytes; }

private:
    struct LineTexture {
        std::string key;
        TextureId texture = 0;
        int width = 0, height = 0;
    };
    [[nodiscard]] _TTF_Font* Font(bool bold, int pixelSize, int outlinePixels);
    // The face a line is drawn with, set to its size and outline.
    [[nodiscard]] _TTF_Font* RasterFont(bool bold, int pixelSize, int outlinePixels);
    [[nodiscard]] float LineHeight(bool bold, float fontSize);
    [[nodiscard]] float WidthAt(std::string_view line, bool bold, float fontSize);
    [[nodiscard]] const LineTexture* Raster(const std::string& line, bool bold, int pixelSize, int outlinePixels);

    TextureFactory& m_Textures;
    std::size_t m_Capacity, m_CapacityBytes;
    std::size_t m_Bytes = 0;  // the cached lines' pixels
    std::string m_RegularPath, m_BoldPath;
    bool m_Loaded = false;
    // The faces text is measured with, one per weight at one size: changing the
    // size or the outline of an open face throws away its glyph cache.
    std::unordered_map<std::string, _TTF_Font*> m_Fonts;
    struct Sized {
        _TTF_Font* font = nullptr;
        int pixelSize = 0, outlinePixels = 0;
    };
    std::array<Sized, 4> m_Raster;  // regular, regular outlined, bold, bold outlined
    bool m_TtfStarted = false;
    std::list<LineTexture> m_Lru;  // most recent first
    std::unordered_map<std::string, std::list<LineTexture>::iterator> m_Index;
};

}  // namespace Korvath::Engine
