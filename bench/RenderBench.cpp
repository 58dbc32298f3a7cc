// Sprite throughput: N rotated, scaled, tinted 64 × 64 sprites from one atlas,
// drawn through the engine (SpriteRenderer nodes → RenderSystem → SDL backend)
// and, as the baseline, through one raw SDL_RenderGeometry call per frame, with
// SDL's OpenGL renderer on the offscreen driver. Each frame ends with a 1 × 1
// read-back so the GPU work is inside the timing.
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace Korvath::Engine;

namespace {

// Draws the same seeded set of spinning sprites in two ways and times each frame. EngineSprites
// builds a node tree once and lets RenderSystem draw it, while RawGeometry computes the vertices
// itself and submits them in one call. Both share the single window and renderer held by Gpu, the
// atlas from AtlasPixels and the placements from Specs, and both finish a frame with Sync. The
// main function registers the two in pairs for each width and sprite count, then runs them.
struct Gpu {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Gpu() {
        // The driver variable has to be in place before SDL_Init, and the hint before the renderer
        // is created, since each is read at that point.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        // Any failure leaves renderer null, which the benchmarks test so that they report a skip
        // instead of drawing.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
};

// The static is built on the first call, so SDL starts only once a benchmark runs, and every case
// then uses the same renderer.
Gpu& TheGpu() {
    static Gpu s_Gpu;
    return s_Gpu;
}

// A 256 × 256 atlas of sixteen 64 × 64 cells with soft-edged discs.
std::vector<std::uint8_t> AtlasPixels() {
    std::vector<std::uint8_t> rgba(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Pixels in a cell run from 0 to 63, so 31.5 is the exact centre on both axes.
            const float d = std::hypot(static_cast<float>(x % 64) - 31.5f, static_cast<float>(y % 64) - 31.5f);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 256 + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 200;
            // Alpha falls from full to zero over one pixel at the rim: a distance of 30.5 or less
            // gives 255, 31 gives 127, and 31.5 or more gives 0.
            p[3] = static_cast<std::uint8_t>(Mathf::Clamp01(31.5f - d) * 255);
        }
    return rgba;
}

struct SpriteSpec {
    Vector2 position;  // design pixels
    float degrees, scale, spin;
    Color tint;
    // Row-major index into the 4 × 4 atlas: cell % 4 is the column and cell / 4 the row.
    int cell;
};

std::vector<SpriteSpec> Specs(int n) {
    // Reseeding on every call gives both benchmarks identical sprites for the same n.
    Random::Seed(7);
    std::vector<SpriteSpec> specs(static_cast<std::size_t>(n));
    for (SpriteSpec& s : specs)
        s = {{Random::Range(0.0f, float{DesignWidth}), Random::Range(0.0f, float{DesignHeight})}, Random::Range(0.0f, 360.0f),
             Random::Range(0.5f, 1.5f), Random::Range(-90.0f, 90.0f),
             {Random::Range(0.5f, 1.0f), Random::Range(0.5f, 1.0f), Random::Range(0.5f, 1.0f), 1}, Random::Range(0, 16)};
    return specs;
}

void Sync(SDL_Renderer* renderer) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    // Reading back makes SDL flush its queued draws and wait for the result. The final 4 is the
    // pitch, one row of a single four-byte pixel.
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

void EngineSprites(benchmark::State& state) {
    Gpu& gpu = TheGpu();
    if (gpu.renderer == nullptr) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    const int n = static_cast<int>(state.range(0)), width = static_cast<int>(state.range(1));
    SdlRenderBackend backend(gpu.renderer);
    // The target is 9:16 portrait: width 540 gives height 960, and 1080 gives 1920.
    if (!backend.SetOffscreenTarget(width, width * 16 / 9)) {
        state.SkipWithError("no offscreen target");
        return;
    }
    const std::vector<std::uint8_t> pixels = AtlasPixels();
    const TextureId atlas = backend.CreateTexture(256, 256, pixels);
    Node world("World");
    std::vector<Node*> nodes;
    const std::vector<SpriteSpec> specs = Specs(n);
    for (const SpriteSpec& s : specs) {
        Node& node = world.CreateChild("Sprite");
        // Default camera: 100 design pixels per unit, origin at the centre.
        node.SetLocalPosition({(s.position.x - DesignWidth / 2.0f) / 100, (s.position.y - DesignHeight / 2.0f) / 100, 0});
        node.SetLocalScale({s.scale, s.scale, 1});
        auto& r = node.AddComponent<SpriteRenderer>();
        // Cell 6, for example, is column 2 of row 1, so its rectangle starts at (128, 64).
        r.SetSprite(Sprite{.texture = atlas, .textureWidth = 256, .textureHeight = 256,
                           .rect = {static_cast<float>(s.cell % 4 * 64), static_cast<float>(s.cell / 4 * 64), 64, 64}});
        r.SetColor(s.tint);
        nodes.push_back(&node);
    }
    RenderSystem system(backend);
    system.AddWorldRoot(world);
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 30;
        // nodes and specs share their indices. The angle is computed from the start angle and t, a
        // fixed 1/30 s per iteration, so the motion doesn't depend on how fast frames are drawn.
        for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->SetLocalEulerZ(specs[i].degrees + specs[i].spin * t);
        system.Render();
        Sync(gpu.renderer);
    }
    state.counters["batches"] = static_cast<double>(system.Stats().batches);
}

void RawGeometry(benchmark::State& state) {
    Gpu& gpu = TheGpu();
    if (gpu.renderer == nullptr) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    const int n = static_cast<int>(state.range(0)), width = static_cast<int>(state.range(1)), height = width * 16 / 9;
    SDL_Texture* target = SDL_CreateTexture(gpu.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_Texture* atlas = SDL_CreateTexture(gpu.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 256, 256);
    const std::vector<std::uint8_t> pixels = AtlasPixels();
    SDL_UpdateTexture(atlas, nullptr, pixels.data(), 256 * 4);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlas, SDL_ScaleModeLinear);
    const std::vector<SpriteSpec> specs = Specs(n);
    // Four vertices per sprite, allocated once and overwritten each frame. The indices never
    // change, so they are built outside the timed loop.
    std::vector<SDL_Vertex> vertices(specs.size() * 4);
    std::vector<int> indices;
    // Each quad is two triangles sharing the diagonal from corner 0 to corner 2; sprite 1 adds 4,
    // 5, 6, 4, 6, 7.
    for (int i = 0; i < n; ++i)
        for (const int k : {0, 1, 2, 0, 2, 3}) indices.push_back(i * 4 + k);
    // Converts design pixels to target pixels.
    const float outScale = static_cast<float>(width) / DesignWidth;
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 30;
        for (std::size_t i = 0; i < specs.size(); ++i) {
            const SpriteSpec& s = specs[i];
            // 32 is half the side of a 64-pixel cell, so half is the distance from the sprite's
            // centre to an edge in target pixels.
            const float r = (s.degrees + s.spin * t) * Mathf::Deg2Rad, half = 32 * s.scale * outScale;
            const float c = std::cos(r) * half, sn = std::sin(r) * half;
            // Design y grows upwards but SDL's grows downwards, hence the flip here and the
            // subtraction from cy below.
            const float cx = s.position.x * outScale, cy = (DesignHeight - s.position.y) * outScale;
            const SDL_Color tint{static_cast<Uint8>(s.tint.r * 255), static_cast<Uint8>(s.tint.g * 255),
                                 static_cast<Uint8>(s.tint.b * 255), 255};
            const float u0 = static_cast<float>(s.cell % 4) / 4, v0 = static_cast<float>(s.cell / 4) / 4;
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                const float x = corners[k][0], y = corners[k][1];
                // Rotates the corner by r about the centre. The texture offsets map -1..1 to
                // 0..1/4, one cell of the atlas, with v reversed: unrotated, corner (-1, -1) lands
                // at the lower left and takes the cell's bottom edge, v0 + 1/4.
                vertices[i * 4 + k] = {{cx + x * c - y * sn, cy - (x * sn + y * c)}, tint,
                                       {u0 + (x + 1) / 8, v0 + (1 - y) / 8}};
            }
        }
        SDL_SetRenderTarget(gpu.renderer, target);
        SDL_SetRenderDrawColor(gpu.renderer, 0, 0, 0, 255);
        SDL_RenderClear(gpu.renderer);
        SDL_RenderGeometry(gpu.renderer, atlas, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        Sync(gpu.renderer);
    }
    SDL_DestroyTexture(atlas);
    SDL_DestroyTexture(target);
}

}  // namespace

// Each engine case runs right before its raw twin, so a change in machine load
// (llvmpipe shares every core) hits both sides of a comparison alike.
int main(int argc, char** argv) {
    // Gives twelve cases. Args passes n first and width second, the order in which both benchmarks
    // read range(0) and range(1). Real time is used because rendering work done on other threads
    // would not show in the main thread's CPU time.
    for (const int width : {540, 1080})
        for (const int n : {200, 1000, 5000})
            for (auto [name, run] : {std::pair{"EngineSprites", &EngineSprites}, std::pair{"RawGeometry", &RawGeometry}})
                benchmark::RegisterBenchmark(name, run)
                    ->Args({n, width})
                    ->ArgNames({"N", "width"})
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
