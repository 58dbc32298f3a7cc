// Small helpers for the asset tests: a temporary folder removed afterwards, file
// writing, and a texture factory that records what it was asked for.
#pragma once

#include "engine/render/TextureFactory.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace Korvath::Engine::Testing {

class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        m_Path = std::filesystem::temp_directory_path() / ("korvath-assets-" + std::to_string(seed()));
        std::filesystem::create_directories(m_Path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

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
