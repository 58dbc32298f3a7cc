#include "engine/assets/PngImage.h"

#include "engine/assets/AssetError.h"

#include <fmt/format.h>
#include <png.h>

namespace Korvath::Engine {

namespace {

// Reads the header into image; the caller frees it with png_image_free.
void Begin(png_image& image, const std::filesystem::path& file) {
    image = {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0)
        throw AssetError(fmt::format("Cannot read image {}: {}", file.string(), image.message));
}

}  // namespace

PngImage LoadPngImage(const std::filesystem::path& file) {
    png_image image;
    Begin(image, file);
    // 8-bit sRGB RGBA: straight alpha, bytes R, G, B, A in memory order.
    image.format = PNG_FORMAT_RGBA;
    PngImage out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0) {
        const std::string error = image.message;
        png_image_free(&image);
        throw AssetError(fmt::format("Cannot decode image {}: {}", file.string(), error));
    }
    return out;
}

PngImage ReadPngSize(const std::filesystem::path& file) {
    png_image image;
    Begin(image, file);
    const PngImage out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    png_image_free(&image);
    return out;
}

}  // namespace Korvath::Engine
