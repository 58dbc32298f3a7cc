/*
 * Picks a way to draw and opens it, with two chances to fall back from GL to SDL's renderer: when
 * the window is made and when the backend is opened on it. CreateWindowFor may change the path it
 * is given, so OpenRenderBackend needs the path as it stands afterwards. Texture creation and PNG
 * saving are built here once, on the virtual calls that each backend supplies.
 */
#include "engine/render/PixelRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace Korvath::Engine {

TextureId PixelRenderBackend::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    // The signs are tested first, since a negative size would turn huge as size_t. A 2 x 3 texture
    // needs 24 bytes; a longer span is accepted.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Texture of {}x{} needs {} bytes, got {}.", width, height,
                   static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4, rgba.size());
        return 0;
    }
    const TextureId id = CreateBlankTexture(width, height);
    // A texture that could not be filled is destroyed, so a failure leaves no id behind and the
    // caller sees just 0.
    if (id != 0 && !UpdateTextureRows(id, 0, height, rgba)) {
        DestroyTexture(id);
        return 0;
    }
    return id;
}

bool PixelRenderBackend::SavePng(const std::string& path) {
    int w = 0, h = 0;
    const std::vector<std::uint8_t> pixels = ReadPixels(w, h);
    if (pixels.empty()) return false;
    if (stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) == 0) {
        Log::Error("Cannot write the screenshot '{}'.", path);
        return false;
    }
    return true;
}

RenderPath ChosenRenderPath() {
    // A variable set to nothing counts as unset and gives no warning.
    if (const char* asked = std::getenv("KORVATH_RENDERER"); asked != nullptr && *asked != '\0') {
        const std::string_view name = asked;
        if (name == "sdl") return RenderPath::Sdl;
        if (name == "gl") return RenderPath::Gl;
        if (name == "gles") return RenderPath::Gles;
        Log::Warning("KORVATH_RENDERER={} is none of sdl, gl, gles: the platform's own is used.", name);
    }
#if defined(__ANDROID__)
    return RenderPath::Gles;
#else
    return RenderPath::Gl;
#endif
}

std::uint32_t PrepareWindowFor(RenderPath path) {
    if (path == RenderPath::Sdl) return 0;  // SDL's renderer sets up its own window
    const bool es = path == RenderPath::Gles;
    // SDL keeps these attributes globally and reads them when a window or context is made, so
    // values left from an earlier attempt are dropped first.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Sprites are drawn in order: no depth or stencil buffer is ever read.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    return SDL_WINDOW_OPENGL;
}

SDL_Window* CreateWindowFor(RenderPath& path, const char* title, int x, int y, int width, int height, std::uint32_t flags) {
    if (SDL_Window* window = SDL_CreateWindow(title, x, y, width, height, flags | PrepareWindowFor(path)))
        return window;
    if (path == RenderPath::Sdl) return nullptr;
    // The error is read before the second SDL_CreateWindow, which could overwrite it.
    Log::Warning("No GL window here ({}): SDL's renderer draws instead.", SDL_GetError());
    SDL_GL_ResetAttributes();
    path = RenderPath::Sdl;
    return SDL_CreateWindow(title, x, y, width, height, flags);
}

std::unique_ptr<PixelRenderBackend> OpenRenderBackend(SDL_Window* window, RenderPath path, std::string& error) {
    if (path != RenderPath::Sdl) {
        std::string why;
        if (auto gl = GlRenderBackend::Open(window, path == RenderPath::Gles, why)) return gl;
        Log::Warning("The GL sprite batcher cannot draw here ({}): SDL's renderer draws instead.", why);
        SDL_GL_ResetAttributes();
    }
    // SDL reads both hints inside SDL_CreateRenderer, so they must be set before it.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Naming a driver turns SDL's own batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        // No GL at all (SDL's dummy driver): whatever SDL has, its software renderer at least.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        // SDL_RENDERER_ACCELERATED is left out this time, so that a software renderer qualifies
        // too.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer == nullptr) {
        // Only this last failure reaches the caller's error; a GL failure is just logged.
        error = SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(renderer, true);
}

}  // namespace Korvath::Engine
