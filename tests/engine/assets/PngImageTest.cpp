// A picture decoded in bands is the picture decoded whole, row for row: for the
// atlases the build writes (read straight from the file) and for a file whose
// rows need converting; a damaged file names itself.
#include "engine/assets/AssetError.h"
#include "engine/assets/AssetRoots.h"
#include "engine/assets/PngImage.h"

#include "AssetTestFiles.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Korvath::Engine {
namespace {

// Puts the bands back together in order. Every band but the last must hold the full number of
// rows; a wrong size in the last one shows when the caller compares the result with the whole
// picture.
std::vector<std::uint8_t> Joined(const PngBands& picture) {
    std::vector<std::uint8_t> rgba;
    for (std::size_t i = 0; i < picture.bands.size(); ++i) {
        const std::vector<std::uint8_t>& band = picture.bands[i];
        if (i + 1 < picture.bands.size()) {
            EXPECT_EQ(band.size(), static_cast<std::size_t>(picture.width) * 4 * PngBands::RowsPerBand(picture.width)) << "band " << i;
        }
        rgba.insert(rgba.end(), band.begin(), band.end());
    }
    return rgba;
}

TEST(PngBands, HoldTheRowsOfTheWholePicture) {
    Testing::TempFolder folder;
    // A grey picture: its rows are converted, not read as they are.
    const std::filesystem::path grey = folder.Path() / "Grey.png";
    constexpr int GreyWidth = 300, GreyHeight = 1500;
    std::vector<std::uint8_t> levels(static_cast<std::size_t>(GreyWidth) * GreyHeight);
    // Levels run from 0 to 250, and each row starts 92 levels (modulo 251) after the one above,
    // since 300 * 7 % 251 is 92. A row skipped or read twice at a band's edge therefore changes
    // the result.
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<std::uint8_t>(i * 7 % 251);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = GreyWidth;
    image.height = GreyHeight;
    image.format = PNG_FORMAT_GRAY;
    // The first 0 asks for no conversion to 8 bits, the second for rows packed without gaps.
    ASSERT_NE(png_image_write_to_file(&image, grey.c_str(), 0, levels.data(), 0, nullptr), 0) << image.message;

    // This atlas comes from the generated tree, so the build must have made it before the test
    // runs.
    const std::filesystem::path atlas = AssetRoots::ForTrees(KORVATH_SOURCE_DIR, KORVATH_BINARY_DIR).generated / "Game/SpriteAtlas/UI.png";
    for (const std::filesystem::path& file : {atlas, grey}) {
        const PngImage whole = LoadPngImage(file);
        const PngBands banded = LoadPngBands(file);
        EXPECT_EQ(banded.width, whole.width) << file;
        EXPECT_EQ(banded.height, whole.height) << file;
        EXPECT_GT(banded.bands.size(), 2u) << file << ": several bands";
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print both pixel buffers.
        EXPECT_TRUE(Joined(banded) == whole.rgba) << file;
    }
}

TEST(PngBands, ADamagedFileNamesItself) {
    Testing::TempFolder folder;
    const std::filesystem::path atlas = AssetRoots::ForTrees(KORVATH_SOURCE_DIR, KORVATH_BINARY_DIR).generated / "Game/SpriteAtlas/UI.png";
    std::ifstream in(atlas, std::ios::binary);
    // The extra parentheses make this a variable; without them it would declare a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Cut.png", bytes.substr(0, bytes.size() / 2)},  // rows end early
        {"NotPng.png", "not a picture at all"},
    };
    for (const auto& [name, content] : cases) {
        Testing::WriteFile(folder.Path() / name, content);
        try {
            (void)LoadPngBands(folder.Path() / name);
            // Reached only if nothing was thrown. An exception of another type isn't caught here
            // and fails the test too.
            ADD_FAILURE() << name << " was read";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW((void)LoadPngBands(folder.Path() / "Missing.png"), AssetError);
}

}  // namespace
}  // namespace Korvath::Engine
