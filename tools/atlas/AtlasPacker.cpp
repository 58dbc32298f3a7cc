/*
 * Packs sprites by trying sheet sizes from the smallest area upwards and keeping the first on
 * which stb_rect_pack fits every cell. PackSprites skips sizes that are too small by area, TryPack
 * tests the rest, and Blit then copies each sprite with its repeated edges. A cell's id is the
 * sprite's input index, which ties rectangles back to sprites and placements.
 */
#include "AtlasPacker.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Korvath::AtlasTool {

namespace {

// Extra cell size per axis: 2 * 1 + 2 = 4, so a 30 × 20 sprite takes a 34 × 24 cell.
constexpr int CellMargin = 2 * AtlasExtrude + AtlasPadding;

// Cells are sized with the padding on their right and bottom only; the sheet's own
// edge needs no padding, so it is given the padding back.
bool TryPack(std::span<const SvgSprite> sprites, int width, int height, std::vector<stbrp_rect>& rects) {
    rects.assign(sprites.size(), {});
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = sprites[i].width + CellMargin;
        rects[i].h = sprites[i].height + CellMargin;
    }
    // One node per unit of target width, which lets stb place rectangles without rounding their
    // widths up.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width + AtlasPadding));
    stbrp_context context;
    // On a 64-wide sheet the target is 66 wide, so a 62-pixel sprite (cell 66) still fits; only
    // its padding falls outside the sheet.
    stbrp_init_target(&context, width + AtlasPadding, height + AtlasPadding, nodes.data(),
                      static_cast<int>(nodes.size()));
    return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
}

// left and top locate the sprite's own pixels, so writing starts AtlasExtrude before them. Needs a
// sprite of at least 1 × 1, since the first and last pixels are read unconditionally.
void Blit(const SvgSprite& sprite, int left, int top, AtlasSheet& sheet) {
    // Copies row r of the sprite, with its first and last pixels repeated outwards.
    const auto copyRow = [&](int spriteRow, int sheetRow) {
        std::uint8_t* out = &sheet.rgba[(static_cast<std::size_t>(sheetRow) * sheet.width + left - AtlasExtrude) * 4];
        const std::uint8_t* in = &sprite.rgba[static_cast<std::size_t>(spriteRow) * sprite.width * 4];
        for (int e = 0; e < AtlasExtrude; ++e) std::memcpy(out + e * 4, in, 4);
        std::memcpy(out + AtlasExtrude * 4, in, static_cast<std::size_t>(sprite.width) * 4);
        for (int e = 0; e < AtlasExtrude; ++e) {
            std::memcpy(out + (AtlasExtrude + sprite.width + e) * 4, in + (sprite.width - 1) * 4, 4);
        }
    };
    // The repeated rows go through copyRow too, which also fills the corners.
    for (int e = 0; e < AtlasExtrude; ++e) copyRow(0, top - AtlasExtrude + e);
    for (int y = 0; y < sprite.height; ++y) copyRow(y, top + y);
    for (int e = 0; e < AtlasExtrude; ++e) copyRow(sprite.height - 1, top + sprite.height + e);
}

}  // namespace

AtlasSheet PackSprites(std::span<const SvgSprite> sprites) {
    // Candidate sheets in order of area, wider first: 64×64, 128×64, 128×128, ...
    std::vector<std::pair<int, int>> sizes;
    for (int w = 64; w <= AtlasMaxSize; w *= 2) {
        for (int h = w / 2; h <= w; h *= 2) {
            if (h >= 64) sizes.emplace_back(w, h);
        }
    }
    std::stable_sort(sizes.begin(), sizes.end(),
                     [](const auto& a, const auto& b) { return a.first * a.second < b.first * b.second; });

    long long area = 0;
    for (const auto& s : sprites) area += static_cast<long long>(s.width + CellMargin) * (s.height + CellMargin);

    std::vector<stbrp_rect> rects;
    for (const auto& [width, height] : sizes) {
        // A cheap lower bound: enough area does not prove a fit, but too little rules the size
        // out.
        if (static_cast<long long>(width + AtlasPadding) * (height + AtlasPadding) < area) continue;
        if (!TryPack(sprites, width, height, rects)) continue;

        AtlasSheet sheet;
        sheet.width = width;
        sheet.height = height;
        sheet.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
        sheet.placements.resize(sprites.size());
        for (const auto& r : rects) {
            const SvgSprite& sprite = sprites[static_cast<std::size_t>(r.id)];
            PackedSprite& placed = sheet.placements[static_cast<std::size_t>(r.id)];
            placed.x = r.x + AtlasExtrude;
            placed.y = r.y + AtlasExtrude;
            // An empty sprite still gets a placement, but has no edge pixels to repeat.
            if (sprite.width > 0 && sprite.height > 0) Blit(sprite, placed.x, placed.y, sheet);
        }
        return sheet;
    }
    throw std::runtime_error("the sprites (" + std::to_string(sprites.size()) + ", " + std::to_string(area) +
                             " pixels with padding) do not fit on one " + std::to_string(AtlasMaxSize) + " x " +
                             std::to_string(AtlasMaxSize) + " sheet");
}

}  // namespace Korvath::AtlasTool
