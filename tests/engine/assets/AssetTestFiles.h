// Small helpers for the asset tests: a temporary folder removed afterwards, file
// writing, and a texture factory that records what it was asked for.
#pragma once

#include "engine/render/TextureFactory.h"

#include <filesystem>
#include <fstream>
#include <random>
#include "testing/TempFolder.h"

#include <set>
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
        return next++;
    }
    void DestroyTexture(TextureId texture) override { live.erase(texture); }
    [[nodiscard]] bool KeepsPixels() const override { return keepsPixels; }

    std::set<TextureId> live;
    TextureId next = 1;
    bool keepsPixels = true;
    std::pair<int, int> lastSize;
    std::size_t lastPixelBytes = 0;
};

}  // namespace Korvath::Engine::Testing
