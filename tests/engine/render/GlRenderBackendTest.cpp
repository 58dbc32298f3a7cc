// The GL batcher draws SDL's renderer's picture: the same batches (rotated,
// tinted, translucent sprites of two textures, one of them filled in bands,
// untextured solids, clipped batches, the dressed sides of a wide output) handed to both backends give the
// same pixels but for the rasterizers' rounding. Skipped where no GL 3.3 context
// can be had (the game then draws with SDL's renderer).
#include "../../../bench/BunnyPicture.h"

#include "engine/render/GlRenderBackend.h"
#include "engine/render/LeakCheckLibraries.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Korvath;
using namespace Korvath::Engine;

struct Output {
    int width, height;
};

// A soft-edged disc whose colour runs across it: bilinear filtering of partial
// alpha is where two blends would part first.
std::vector<std::uint8_t> Gradient() {
    std::vector<std::uint8_t> rgba(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 32 + x) * 4];
            const float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f);
            p[0] = static_cast<std::uint8_t>(x * 8);
            p[1] = static_cast<std::uint8_t>(255 - y * 8);
            p[2] = 90;
            p[3] = static_cast<std::uint8_t>(Mathf::Clamp01((16 - d) / 6) * 255);
        }
    return rgba;
}

void AddQuad(std::vector<BatchVertex>& v, std::vector<int>& i, Rect r, std::array<std::uint8_t, 4> c) {
    const int b = static_cast<int>(v.size());
    v.push_back({r.x, r.y, c[0], c[1], c[2], c[3], 0, 1});
    v.push_back({r.XMax(), r.y, c[0], c[1], c[2], c[3], 1, 1});
    v.push_back({r.XMax(), r.YMax(), c[0], c[1], c[2], c[3], 1, 0});
    v.push_back({r.x, r.YMax(), c[0], c[1], c[2], c[3], 0, 0});
    for (const int k : {0, 1, 2, 0, 2, 3}) i.push_back(b + k);
}

// Draws one frame of the scene through `backend` and reads it back.
std::vector<std::uint8_t> DrawScene(PixelRenderBackend& backend, const Output& out) {
    if (!backend.SetOffscreenTarget(out.width, out.height)) return {};
    backend.SetWidestAspect(ScreenFit::DesktopWidestAspect);
    const PngImage bunny = Bench::BunnySprite();
    const TextureId bunnyTexture = backend.CreateTexture(bunny.width, bunny.height, bunny.rgba);
    // Filled in two bands, as large atlases are.
    const TextureId gradient = backend.CreateBlankTexture(32, 32);
    const std::vector<std::uint8_t> disc = Gradient();
    const std::span<const std::uint8_t> rows(disc);
    if (!backend.UpdateTextureRows(gradient, 0, 13, rows.first(13 * 32 * 4)) ||
        !backend.UpdateTextureRows(gradient, 13, 19, rows.subspan(13 * 32 * 4)))
        return {};

    // 300 sprites after 150 steps, in design pixels (y up) over the whole design.
    std::vector<Bench::Bunny> bunnies = Bench::MakeBunnies(300);
    for (int f = 0; f < 150; ++f) Bench::StepBunnies(bunnies);
    std::vector<SDL_Vertex> raw;
    std::vector<int> bunnyIndices;
    Bench::RawBunnyVertices(bunnies, raw, bunnyIndices);
    std::vector<BatchVertex> bunnyVertices;
    const float toDesign = float{DesignWidth} / Bench::PictureWidth;
    for (const SDL_Vertex& v : raw)
        bunnyVertices.push_back({v.position.x * toDesign, DesignHeight - v.position.y * toDesign, v.color.r, v.color.g, v.color.b,
                                 v.color.a, v.tex_coord.x, v.tex_coord.y});

    std::vector<BatchVertex> solids, discs;
    std::vector<int> solidIndices, discIndices;
    AddQuad(solids, solidIndices, {100, 300, 700, 500}, {20, 200, 60, 128});
    AddQuad(solids, solidIndices, {500, 600, 400, 900}, {240, 40, 40, 200});
    for (int k = 0; k < 12; ++k)
        AddQuad(discs, discIndices, {60.0f + k * 80, 1200.0f + (k % 3) * 90, 150, 150},
                {255, static_cast<std::uint8_t>(100 + k * 10), 255, static_cast<std::uint8_t>(255 - k * 12)});

    backend.BeginFrame(Bench::PictureBackground);
    const std::span<const BatchVertex> half(bunnyVertices.data(), bunnyVertices.size() / 2);
    const std::span<const int> halfIndices(bunnyIndices.data(), bunnyIndices.size() / 2);
    backend.DrawBatch({bunnyTexture, {}, half, halfIndices});
    backend.DrawBatch({0, {}, solids, solidIndices});
    backend.DrawBatch({gradient, {150.3f, 1150.7f, 600.5f, 230.2f}, discs, discIndices});
    // The other half of the sprites, clipped to a band, with their indices into the whole list.
    backend.DrawBatch({bunnyTexture, {0, 700, 1080, 600}, bunnyVertices, {bunnyIndices.data() + halfIndices.size(), halfIndices.size()}});
    backend.EndFrame();
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = backend.ReadPixels(w, h);
    if (w != out.width || h != out.height) pixels.clear();
    return pixels;
}

struct Window {
    explicit Window(Uint32 flags) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            started = true;
            window = SDL_CreateWindow("pictures", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | flags);
        }
    }
    ~Window() {
        if (window != nullptr) SDL_DestroyWindow(window);
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool started = false;
    SDL_Window* window = nullptr;
};

TEST(GlRenderBackend, DrawsTheFrameSdlsRendererDraws) {
    for (const Output out : {Output{540, 960}, Output{1200, 900}}) {
        std::vector<std::uint8_t> sdlFrame, glFrame;
        {
            const Window sdl(0);
            ASSERT_NE(sdl.window, nullptr) << SDL_GetError();
            SDL_Renderer* renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_TARGETTEXTURE);
            ASSERT_NE(renderer, nullptr) << SDL_GetError();
            SdlRenderBackend backend(renderer, true);
            KeepLibrariesLoadedForTheLeakCheck();
            sdlFrame = DrawScene(backend, out);
        }
        {
            const Window gl(PrepareWindowFor(RenderPath::Gl));
            ASSERT_NE(gl.window, nullptr) << SDL_GetError();
            std::string error;
            const std::unique_ptr<GlRenderBackend> backend = GlRenderBackend::Open(gl.window, false, error);
            SDL_GL_ResetAttributes();
            if (backend == nullptr) GTEST_SKIP() << "no GL 3.3 context here: " << error;
            KeepLibrariesLoadedForTheLeakCheck();
            glFrame = DrawScene(*backend, out);
        }
        ASSERT_FALSE(sdlFrame.empty());
        ASSERT_EQ(glFrame.size(), sdlFrame.size());
        // Both rasterize with the same rules and blend in eight bits; they part
        // only where a sprite's edge passes a pixel's centre within rounding (the
        // SDL renderer's target is drawn upside down and its vertices are moved on
        // the CPU) and by a level of rounding in the blend. A wrong blend, filter,
        // clip or mapping moves whole areas by tens of levels.
        std::size_t apart = 0, far = 0;
        const std::size_t pixels = sdlFrame.size() / 4;
        for (std::size_t i = 0; i < pixels; ++i) {
            int worst = 0;
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(glFrame[i * 4 + c] - sdlFrame[i * 4 + c]));
            if (worst > 2) ++apart;
            if (worst > 40) ++far;
        }
        EXPECT_LT(apart, pixels / 2000) << out.width << "x" << out.height << ": " << apart << " of " << pixels << " pixels differ";
        EXPECT_LT(far, pixels / 20000) << out.width << "x" << out.height << ": " << far << " pixels far apart";
    }
}

}  // namespace
