#include "AtlasPacker.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Korvath::AtlasTool {

namespace {

constexpr int CellMargin = 2 * AtlasExtrude + AtlasPadding;
constexpr int HeightStep = 4;
constexpr int SafeSize = 2048;

// Cells are sized with the padding on their right and bottom only; the sheet's own
// edge needs no padding, so it is given the padding back.
bool TryPack(std::span<const SvgSprite> sprites, int width, int height, std::vector<stbrp_rect>& rects,
             int heuristic = STBRP_HEURISTIC_Skyline_default) {
    rects.assign(sprites.size(), {});
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = sprites[i].width + CellMargin;
        rects[i].h = sprites[i].height + CellMargin;
    }
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width + AtlasPadding));
    stbrp_context context;
    stbrp_init_target(&context, width + AtlasPadding, height + AtlasPadding, nodes.data(),
                      static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&context, heuristic);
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
    long long area = 0;
    for (const auto& s : sprites) area += static_cast<long long>(s.width + CellMargin) * (s.height + CellMargin);

    // Every power-of-two width, each with the shortest sheet (in steps of
    // HeightStep) that either of the packer's rules fills: the smallest sheet
    // wins, for every row is texture memory on the phone.
    struct Choice {
        int width = 0, height = 0, heuristic = 0;
    } best;
    std::vector<stbrp_rect> rects;
    for (int width = 64; width <= AtlasMaxSize; width *= 2) {
        for (const int heuristic : {STBRP_HEURISTIC_Skyline_BL_sortHeight, STBRP_HEURISTIC_Skyline_BF_sortHeight}) {
            if (!TryPack(sprites, width, AtlasMaxSize, rects, heuristic)) continue;
            const long long rows = area / (width + AtlasPadding);
            int low = static_cast<int>(std::min<long long>(rows, AtlasMaxSize)) / HeightStep * HeightStep - HeightStep;
            int high = AtlasMaxSize;  // fits; low does not
            while (high - low > HeightStep) {
                const int mid = (low + high) / 2 / HeightStep * HeightStep;
                (TryPack(sprites, width, mid, rects, heuristic) ? high : low) = mid;
            }
            // Every phone's GPU takes 2048 × 2048 (the least OpenGL ES 3 allows):
            // a sheet within it is preferred to any larger one.
            const auto within = [](int w, int h) { return w <= SafeSize && h <= SafeSize; };
            const bool better = best.width == 0 || (within(width, high) && !within(best.width, best.height)) ||
                                (within(width, high) == within(best.width, best.height) &&
                                 static_cast<long long>(width) * high < static_cast<long long>(best.width) * best.height);
            if (better) best = {width, high, heuristic};
        }
    }
    if (best.width == 0 || !TryPack(sprites, best.width, best.height, rects, best.heuristic)) {
        throw std::runtime_error("the sprites (" + std::to_string(sprites.size()) + ", " + std::to_string(area) +
                                 " pixels with padding) do not fit on one " + std::to_string(AtlasMaxSize) + " x " +
                                 std::to_string(AtlasMaxSize) + " sheet");
    }
    AtlasSheet sheet;
    sheet.width = best.width;
    sheet.height = best.height;
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
    sheet.placements.resize(sprites.size());
    for (const auto& r : rects) {
        const SvgSprite& sprite = sprites[static_cast<std::size_t>(r.id)];
        PackedSprite& placed = sheet.placements[static_cast<std::size_t>(r.id)];
        placed.x = r.x + AtlasExtrude;
        placed.y = r.y + AtlasExtrude;
        if (sprite.width > 0 && sprite.height > 0) Blit(sprite, placed.x, placed.y, sheet);
    }
    return sheet;
}

}  // namespace Korvath::AtlasTool
