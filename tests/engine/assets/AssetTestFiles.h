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

namespace Korvath::Engine::Testing {

using TempFolder = Korvath::Testing::TempFolder;

inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class FakeTextureFactory : public TextureFactory {
public:
    TextureId CreateTexture(int, int, std::span<const std::uint8_t>) override {
        live.insert(next);
        return next++;
    }
    void DestroyTexture(TextureId texture) override { live.erase(texture); }

    std::set<TextureId> live;
    TextureId next = 1;
};

}  // namespace Korvath::Engine::Testing
