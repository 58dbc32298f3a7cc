#include "engine/assets/PngImage.h"

#include "engine/assets/AssetError.h"

#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace Korvath::Engine {

namespace {

// Reads the header into image; the caller frees it with png_image_free.
void Begin(png_image& image, const std::filesystem::path& file) {
    image = {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0)
        throw AssetError(fmt::format("Cannot read image {}: {}", file.string(), image.message));
}

// libpng's own reader, row by row, for files whose rows already are what the
// simplified reader would make of them. libpng reports errors by longjmp: only
// the two small functions that call setjmp run libpng, and they own nothing
// that a jump would skip.
struct RowReader {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char error[256] = {};

    ~RowReader() {
        if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        if (file != nullptr) std::fclose(file);
    }
};

void OnError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<RowReader*>(png_get_error_ptr(png));
    std::snprintf(reader->error, sizeof reader->error, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// False with reader.error set when libpng failed. plain: 8-bit RGBA, not
// interlaced, and nothing (gamma, primaries, a profile, significant bits) the
// simplified reader would convert.
bool ReadHeader(RowReader& reader, png_uint_32& width, png_uint_32& height, bool& plain) {
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_init_io(reader.png, reader.file);
    png_read_info(reader.png, reader.info);
    int depth = 0, color = 0, interlace = 0;
    png_get_IHDR(reader.png, reader.info, &width, &height, &depth, &color, &interlace, nullptr, nullptr);
    plain = depth == 8 && color == PNG_COLOR_TYPE_RGBA && interlace == PNG_INTERLACE_NONE &&
            png_get_valid(reader.png, reader.info, PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_iCCP | PNG_INFO_sBIT) == 0;
    return true;
}

bool ReadRows(RowReader& reader, png_bytepp rows, png_uint_32 count) {
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_read_rows(reader.png, rows, nullptr, count);
    return true;
}

PngBands Cut(PngImage image) {
    PngBands out{image.width, image.height, {}};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    const std::size_t bandBytes = rowBytes * static_cast<std::size_t>(PngBands::RowsPerBand(image.width));
    for (std::size_t at = 0; at < image.rgba.size(); at += bandBytes) {
        const std::size_t size = std::min(bandBytes, image.rgba.size() - at);
        out.bands.emplace_back(image.rgba.begin() + static_cast<std::ptrdiff_t>(at),
                               image.rgba.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    return out;
}

}  // namespace

int PngBands::RowsPerBand(int width) {
    return static_cast<int>(std::max<std::size_t>(1, BandBytes / (static_cast<std::size_t>(std::max(width, 1)) * 4)));
}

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

PngBands LoadPngBands(const std::filesystem::path& file) {
    RowReader reader;
    reader.file = std::fopen(file.c_str(), "rb");
    if (reader.file == nullptr) throw AssetError(fmt::format("Cannot read image {}: cannot open it", file.string()));
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, OnError, OnWarning);
    if (reader.png != nullptr) reader.info = png_create_info_struct(reader.png);
    if (reader.info == nullptr) throw AssetError(fmt::format("Cannot read image {}: out of memory", file.string()));
    png_uint_32 width = 0, height = 0;
    bool plain = false;
    if (!ReadHeader(reader, width, height, plain))
        throw AssetError(fmt::format("Cannot read image {}: {}", file.string(), reader.error));
    // Anything to convert goes the simplified reader's way, then is cut up.
    if (!plain) return Cut(LoadPngImage(file));
    PngBands out{static_cast<int>(width), static_cast<int>(height), {}};
    const int perBand = PngBands::RowsPerBand(out.width);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<png_bytep> rows;
    for (int top = 0; top < out.height; top += perBand) {
        const int count = std::min(perBand, out.height - top);
        std::vector<std::uint8_t>& band = out.bands.emplace_back(rowBytes * static_cast<std::size_t>(count));
        rows.resize(static_cast<std::size_t>(count));
        for (int r = 0; r < count; ++r) rows[static_cast<std::size_t>(r)] = band.data() + rowBytes * static_cast<std::size_t>(r);
        if (!ReadRows(reader, rows.data(), static_cast<png_uint_32>(count)))
            throw AssetError(fmt::format("Cannot decode image {}: {}", file.string(), reader.error));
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
