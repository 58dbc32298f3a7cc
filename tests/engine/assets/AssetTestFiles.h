// Small helpers for the asset tests: a temporary folder removed afterwards, file
// writing, and a texture factory that records what it was asked for.
#pragma once

#include "engine/render/TextureFactory.h"

#include <filesystem>
#include <fstream>
#include <random>
#include "testing/TempFolder.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>
#include <string>
#include <string_view>
#include <utility>

namespace Korvath::Engine::Testing {

using TempFolder = Korvath::Testing::TempFolder;

inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class FakeTextureFactory : public TextureFactory {
public:
    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override {
        live.insert(next);
        lastSize = {width, height};
        lastPixelBytes = rgba.size();
        if (keepsCopies) pixels[next].assign(rgba.begin(), rgba.end());
        return next++;
    }
    TextureId CreateBlankTexture(int width, int height) override {
        live.insert(next);
        lastSize = {width, height};
        lastPixelBytes = 0;
        if (keepsCopies) pixels[next].assign(static_cast<std::size_t>(width) * height * 4, 0);
        return next++;
    }
    bool UpdateTextureRows(TextureId texture, int firstRow, int rows, std::span<const std::uint8_t> rgba) override {
        lastPixelBytes += rgba.size();
        ++bandsWritten;
        if (keepsCopies) {
            std::vector<std::uint8_t>& copy = pixels[texture];
            const std::size_t rowBytes = copy.size() / static_cast<std::size_t>(lastSize.second);
            std::copy(rgba.begin(), rgba.end(), copy.begin() + static_cast<std::ptrdiff_t>(rowBytes * firstRow));
        }
        (void)rows;
        return true;
    }
    void DestroyTexture(TextureId texture) override { live.erase(texture); }
    [[nodiscard]] bool KeepsPixels() const override { return keepsPixels; }

    std::set<TextureId> live;
    TextureId next = 1;
    bool keepsPixels = true;
    bool keepsCopies = false;  // every texture's pixels as they were handed over
    std::map<TextureId, std::vector<std::uint8_t>> pixels;
    std::pair<int, int> lastSize;
    std::size_t lastPixelBytes = 0;  // of the last texture, made at once or band by band
    int bandsWritten = 0;
};

}  // namespace Korvath::Engine::Testing
