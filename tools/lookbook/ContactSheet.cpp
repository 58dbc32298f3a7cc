/*
 * Assembles an RGBA picture in memory: the constructor fills the background, Paste and Fill
 * overwrite pixels in call order without blending, and Save writes the result.
 */
#include "ContactSheet.h"

#include "engine/core/Log.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace Korvath::Tools {

using namespace Engine;

namespace {
// Clamps, then rounds to nearest: 0.5 becomes 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

ContactSheet::ContactSheet(int width, int height, const Color& background)
    : m_Width(width), m_Height(height), m_Pixels(static_cast<std::size_t>(width) * height * 4) {
    Fill(0, 0, width, height, background);
}

// Parts outside the sheet are clipped. With x = -3 and width 10, x0 is 0 and copying starts at the
// frame's column 3.
void ContactSheet::Paste(std::span<const std::uint8_t> rgba, int width, int height, int x, int y) {
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= m_Height) continue;
        const int x0 = std::max(0, x), x1 = std::min(m_Width, x + width);
        // The column range is the same for every row, so if one row has nothing visible, none has.
        if (x0 >= x1) return;
        std::memcpy(&m_Pixels[(static_cast<std::size_t>(ty) * m_Width + x0) * 4],
                    &rgba[(static_cast<std::size_t>(row) * width + (x0 - x)) * 4], static_cast<std::size_t>(x1 - x0) * 4);
    }
}

// The colour's alpha is stored as it is, not mixed with what lies beneath.
void ContactSheet::Fill(int x, int y, int width, int height, const Color& color) {
    const std::uint8_t c[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    for (int ty = std::max(0, y); ty < std::min(m_Height, y + height); ++ty)
        for (int tx = std::max(0, x); tx < std::min(m_Width, x + width); ++tx)
            std::memcpy(&m_Pixels[(static_cast<std::size_t>(ty) * m_Width + tx) * 4], c, 4);
}

bool ContactSheet::Save(const std::filesystem::path& png) const {
    if (stbi_write_png(png.string().c_str(), m_Width, m_Height, 4, m_Pixels.data(), m_Width * 4) == 0) {
        Log::Error("lookbook: cannot write {}", png.string());
        return false;
    }
    return true;
}

}  // namespace Korvath::Tools
