// korvath-atlas: packs every SVG below one art folder into <Atlas>.png and its
// manifest <Atlas>.json, where <Atlas> is the folder's name. The build runs it once
// per atlas whenever one of that folder's SVGs changes.
//
//   korvath-atlas <art folder> <output folder>
//
// Outputs are written to temporary files and renamed, so a failed run leaves the
// previous atlas intact and make/ninja sees no half-written output.
#include "AtlasPacker.h"
#include "SvgSprite.h"

#include <nlohmann/json.hpp>
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace {

using namespace Korvath::AtlasTool;
namespace fs = std::filesystem;

// Joins sprites[i] with sheet.placements[i], so both must have the same length and order. The
// ordered JSON type writes keys in the order they are inserted here, which keeps the text stable
// between runs.
nlohmann::ordered_json Manifest(const std::string& name, const std::vector<SvgSprite>& sprites,
                                const AtlasSheet& sheet) {
    nlohmann::ordered_json json;
    json["name"] = name;
    json["texture"] = name + ".png";
    json["width"] = sheet.width;
    json["height"] = sheet.height;
    json["sprites"] = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SvgSprite& s = sprites[i];
        // In this initializer, pairs that start with a string become an object's members, while
        // the bare numbers of pivot and border become arrays. x and y count from the sheet's
        // top-left, but the pivot's origin is the sprite's bottom-left.
        json["sprites"].push_back({
            {"name", s.name},
            {"x", sheet.placements[i].x},
            {"y", sheet.placements[i].y},
            {"w", s.width},
            {"h", s.height},
            {"pivot", {s.meta.pivotX, s.meta.pivotY}},
            {"border", {s.meta.borderLeft, s.meta.borderBottom, s.meta.borderRight, s.meta.borderTop}},
            {"pixelsPerUnit", 100},
        });
    }
    return json;
}

// Takes the place of an existing target. Both paths are in the same folder, so the rename does not
// have to cross file systems.
void Replace(const fs::path& temporary, const fs::path& target) {
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) throw std::runtime_error("cannot write " + target.string() + ": " + error.message());
}

int Run(const fs::path& folder, const fs::path& output) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // Resolving the path first gives a usable name for arguments such as "." or one with a
    // trailing slash, whose own last component is not the folder's name.
    const std::string name = fs::weakly_canonical(folder).filename().string();

    std::vector<SvgSprite> sprites;
    // The sorted file order becomes the sprite order, which the packer's placements and the
    // manifest both follow.
    for (const fs::path& file : CollectSvgFiles(folder)) sprites.push_back(LoadSvgSprite(file));
    const auto rasterized = Clock::now();
    const AtlasSheet sheet = PackSprites(sprites);

    fs::create_directories(output);
    const fs::path png = output / (name + ".png");
    const fs::path json = output / (name + ".json");
    const fs::path pngTemp = output / (name + ".png.tmp");
    const fs::path jsonTemp = output / (name + ".json.tmp");
    if (!stbi_write_png(pngTemp.c_str(), sheet.width, sheet.height, 4, sheet.rgba.data(), sheet.width * 4)) {
        throw std::runtime_error("cannot write " + pngTemp.string());
    }
    {
        // The inner scope closes this stream before the file is renamed.
        std::ofstream out(jsonTemp);
        out << Manifest(name, sprites, sheet).dump(2) << '\n';
        if (!out) throw std::runtime_error("cannot write " + jsonTemp.string());
    }
    // Neither rename starts until both temporaries have been written, so an error while producing
    // the JSON does not replace the PNG alone.
    Replace(pngTemp, png);
    Replace(jsonTemp, json);

    const auto done = Clock::now();
    const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("korvath-atlas: %s: %zu sprites on %dx%d, %.1f ms (rasterize %.2f ms per SVG)\n", name.c_str(),
                sprites.size(), sheet.width, sheet.height, ms(done - start),
                sprites.empty() ? 0.0 : ms(rasterized - start) / static_cast<double>(sprites.size()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage and 1 a failed run, so a calling build stops on either.
    if (argc != 3) {
        std::cerr << "usage: korvath-atlas <art folder> <output folder>\n";
        return 2;
    }
    try {
        return Run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "korvath-atlas: error: " << e.what() << '\n';
        return 1;
    }
}
