#include "engine/assets/PngImage.h"

#include "engine/assets/AssetError.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>
#include <memory>

namespace Korvath::Engine {

PngImage LoadPngImage(const std::filesystem::path& file) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) throw AssetError(fmt::format("Cannot read image {}: {}", file.string(), IMG_GetError()));
    // RGBA32 is R, G, B, A in memory order on every platform.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!surface) throw AssetError(fmt::format("Cannot convert image {}: {}", file.string(), SDL_GetError()));

    PngImage image;
    image.width = surface->w;
    image.height = surface->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.rgba[y * rowBytes], pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch, rowBytes);
    }
    return image;
}

}  // namespace Korvath::Engine
