// A picture assembled from rendered frames in a grid, with a few flat marks
// (ground lines, event bars), written as a PNG.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace Korvath::Tools {

class ContactSheet {
public:
    ContactSheet(int width, int height, const Engine::Color& background);

    // Copies an RGBA frame (rows top to bottom) with its top-left corner at (x, y).
    void Paste(std::span<const std::uint8_t> rgba, int width, int height, int x, int y);
    // Pixels, origin top-left; clipped to the sheet.
    void Fill(int x, int y, int width, int height, const Engine::Color& color);
    // False (and logged) when the file cannot be written.
    [[nodiscard]] bool Save(const std::filesystem::path& png) const;

private:
    int m_Width, m_Height;
    std::vector<std::uint8_t> m_Pixels;
};

}  // namespace Korvath::Tools
