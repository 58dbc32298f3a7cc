// The sprite benchmark draws the picture the other engines' marks draw: a frame
// of it through the engine's nodes, SpriteRenderers and render system is, but for
// the rasterizer's rounding along the sprites' edges, the frame the raw SDL
// program draws from the same seed with one SDL_RenderGeometry.
#include "../../../bench/BunnyPicture.h"

#include "engine/render/LeakCheckLibraries.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace Korvath;
using namespace Korvath::Engine;

// A hidden window with its renderer. Each step runs only if the one before it worked, so any
// failure leaves renderer null, and that is what the test asserts on.
struct SdlWindow {
    SdlWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bunnies", 0, 0, Bench::PictureWidth, Bench::PictureHeight, SDL_WINDOW_HIDDEN);
        if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
        if (renderer != nullptr) KeepLibrariesLoadedForTheLeakCheck();
    }
    ~SdlWindow() {
        // The renderer belongs to the window and has to go first.
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Draws the bunnies the engine's way, one node with a SpriteRenderer for each, into an offscreen
// target and returns its pixels. An empty result means that the target could not be made.
std::vector<std::uint8_t> EngineFrame(SDL_Renderer* renderer, const std::vector<Bench::Bunny>& bunnies) {
    SdlRenderBackend backend(renderer);
    if (!backend.SetOffscreenTarget(Bench::PictureWidth, Bench::PictureHeight)) return {};
    const PngImage image = Bench::BunnySprite();
    const Sprite sprite = Bench::BunnyEngineSprite(backend.CreateTexture(image.width, image.height, image.rgba));
    Node world("World");
    for (const Bench::Bunny& b : bunnies) {
        Node& node = world.CreateChild("Bunny");
        auto& spriteRenderer = node.AddComponent<SpriteRenderer>();
        spriteRenderer.SetSprite(sprite);
        Bench::TintBunny(spriteRenderer, b);
        Bench::PlaceBunny(node, b);
    }
    // Declared after world, so it is destroyed first and does not outlive the root it is given.
    RenderSystem system(backend);
    system.SetClearColor(Bench::PictureBackground);
    system.AddWorldRoot(world);
    system.Render();
    int w = 0, h = 0;
    return backend.ReadPixels(w, h);
}

// Draws the same bunnies with plain SDL calls, all in one geometry call, and returns RGBA bytes.
// An empty result stands for a missing texture or a failed read.
std::vector<std::uint8_t> RawFrame(SDL_Renderer* renderer, const std::vector<Bench::Bunny>& bunnies) {
    const PngImage image = Bench::BunnySprite();
    SDL_Texture* sprite = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, Bench::PictureWidth, Bench::PictureHeight);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Bench::PictureWidth) * Bench::PictureHeight * 4);
    if (sprite != nullptr && target != nullptr) {
        SDL_UpdateTexture(sprite, nullptr, image.rgba.data(), image.width * 4);
        SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sprite, SDL_ScaleModeLinear);
        SDL_SetRenderTarget(renderer, target);
        // Must match the clear colour used in EngineFrame, or the bare background would differ.
        // The test also counts covered pixels against these same numbers.
        SDL_SetRenderDrawColor(renderer, 25, 25, 38, 255);
        SDL_RenderClear(renderer);
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        Bench::RawBunnyVertices(bunnies, vertices, indices);
        SDL_RenderGeometry(renderer, sprite, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        // Reads from the current render target, so it has to come before the target is set back to
        // the window.
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), Bench::PictureWidth * 4) != 0) pixels.clear();
        SDL_SetRenderTarget(renderer, nullptr);
    } else {
        pixels.clear();
    }
    if (sprite != nullptr) SDL_DestroyTexture(sprite);
    if (target != nullptr) SDL_DestroyTexture(target);
    return pixels;
}

TEST(BunnyPicture, TheBenchmarksFrameIsTheRawSdlProgramsFrameFromTheSameSeed) {
    const SdlWindow sdl;
    ASSERT_NE(sdl.renderer, nullptr) << SDL_GetError();
    // Frames 0 and 150 of 300 sprites: placed as drawn, then after bounces and turns.
    for (const int frame : {0, 150}) {
        // Made anew for each case and then stepped, so the second case is exactly 150 steps from
        // the start. Both drawings get this same list, and only the way of drawing can differ.
        std::vector<Bench::Bunny> bunnies = Bench::MakeBunnies(300);
        for (int f = 0; f < frame; ++f) Bench::StepBunnies(bunnies);
        const std::vector<std::uint8_t> engine = EngineFrame(sdl.renderer, bunnies);
        const std::vector<std::uint8_t> raw = RawFrame(sdl.renderer, bunnies);
        ASSERT_EQ(engine.size(), raw.size()) << "frame " << frame;
        ASSERT_FALSE(raw.empty());
        std::size_t covered = 0, differing = 0;
        const std::size_t pixels = raw.size() / 4;
        for (std::size_t i = 0; i < pixels; ++i) {
            const std::uint8_t* e = &engine[i * 4];
            const std::uint8_t* r = &raw[i * 4];
            if (r[0] != 25 || r[1] != 25 || r[2] != 38) ++covered;
            int worst = 0;
            // Takes the largest gap among red, green and blue and leaves alpha out. Against 25,
            // 25, 38, a pixel of 30, 25, 38 gives 5 and passes; 40, 25, 38 gives 15 and counts as
            // differing.
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(e[c] - r[c]));
            if (worst > 12) ++differing;
        }
        // Two blank frames would agree perfectly, so more than a third of the pixels must show
        // sprites before the comparison means anything. Fewer than one pixel in 200 may differ.
        EXPECT_GT(covered, pixels / 3) << "frame " << frame << ": the sprites cover much of the window";
        EXPECT_LT(differing, pixels / 200) << "frame " << frame << ": " << differing << " of " << pixels << " pixels differ";
    }
}

}  // namespace
