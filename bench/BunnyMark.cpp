// The sprite benchmark on the engine's own API, drawing the picture the other
// engines' marks draw (see BunnyPicture.h) in the protocol they share, so it can
// be run beside them: each sprite is a node with a SpriteRenderer, drawn by the
// RenderSystem through the pixel backend the game would pick (the GL batcher, or
// SDL's renderer where GL cannot be had; KORVATH_RENDERER=sdl|gl|gles chooses).
//
// Environment:
//   BM_N       sprites (default 5000)          BM_FRAMES  measured frames (200)
//   BM_WARMUP  frames before measuring (50)    BM_SPRITE  PNG of the sprite (default: the same sprite drawn in code)
//   BM_MODE    bench (default) | startup: one sprite, one frame, then quit
//   BM_SHOT    a PNG to write frame BM_SHOT_FRAME (default 150) to, as it is presented
// SDL_VIDEODRIVER picks the window system (offscreen for no display).
//
// Prints one line: BM_RESULT {json}. A frame runs from the end of the last one
// to the end of a 1 × 1 read-back after the present, so the GPU's work is inside
// it; app_median_ms is the engine's CPU share: from the start of the update to
// the moment the frame is handed to the present, less the time inside the GL
// calls (the update, the draw collection, sorting and batching). In startup mode
// first_frame_epoch_ms is the wall clock when that first frame was on screen.
#include "BunnyPicture.h"

#include "engine/assets/PngImage.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/PixelRenderBackend.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

using namespace Korvath::Engine;
using Clock = std::chrono::steady_clock;

namespace {

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::max(0, std::atoi(v)) : fallback;
}

// Forwards to the pixel backend, noting when the frame is handed to the present
// and how long the GL calls took (llvmpipe transforms and bins the geometry on
// the calling thread: that is the GPU's work, not the engine's).
class TimedBackend final : public RenderBackend {
public:
    explicit TimedBackend(PixelRenderBackend& inner) : m_Inner(inner) {}
    TextureId CreateTexture(int w, int h, std::span<const std::uint8_t> rgba) override { return m_Inner.CreateTexture(w, h, rgba); }
    void DestroyTexture(TextureId texture) override { m_Inner.DestroyTexture(texture); }
    void BeginFrame(const Color& clear) override {
        m_InGpu = {};
        Timed([&] { m_Inner.BeginFrame(clear); });
    }
    void DrawBatch(const RenderBatch& batch) override {
        Timed([&] { m_Inner.DrawBatch(batch); });
    }
    void EndFrame() override {
        m_HandedOver = Clock::now();
        if (!m_ShotPath.empty() && !m_Inner.SavePng(m_ShotPath)) fmt::print(stderr, "BunnyMark: cannot write {}\n", m_ShotPath);
        m_ShotPath.clear();
        m_Inner.EndFrame();
    }
    // The next frame is written to `path` as it is handed to the present.
    void SaveBeforePresent(std::string path) { m_ShotPath = std::move(path); }
    [[nodiscard]] Clock::time_point HandedOver() const { return m_HandedOver; }
    [[nodiscard]] Clock::duration InGpu() const { return m_InGpu; }

private:
    template <typename F>
    void Timed(F&& f) {
        const Clock::time_point start = Clock::now();
        f();
        m_InGpu += Clock::now() - start;
    }

    PixelRenderBackend& m_Inner;
    std::string m_ShotPath;
    Clock::time_point m_HandedOver;
    Clock::duration m_InGpu{};
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    const double at = p * static_cast<double>(v.size() - 1);
    const auto lo = static_cast<std::size_t>(at);
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main() {
    Log::SetConsoleEnabled(false);
    const char* modeText = std::getenv("BM_MODE");
    const bool startup = modeText != nullptr && std::string(modeText) == "startup";
    const int n = startup ? 1 : EnvInt("BM_N", 5000);
    const int frames = startup ? 1 : std::max(1, EnvInt("BM_FRAMES", 200));
    const int warmup = startup ? 0 : EnvInt("BM_WARMUP", 50);
    const char* shot = std::getenv("BM_SHOT");
    const int shotFrame = EnvInt("BM_SHOT_FRAME", 150);

    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fmt::print(stderr, "BunnyMark: {}\n", SDL_GetError());
        return 1;
    }
    const int width = Korvath::Bench::PictureWidth, height = Korvath::Bench::PictureHeight;
    RenderPath path = ChosenRenderPath();
    SDL_Window* window = CreateWindowFor(path, "BunnyMark", 0, 0, width, height, SDL_WINDOW_SHOWN);
    std::string error = window == nullptr ? SDL_GetError() : "";
    std::unique_ptr<PixelRenderBackend> pixels = window != nullptr ? OpenRenderBackend(window, path, error) : nullptr;
    if (pixels == nullptr) {
        fmt::print(stderr, "BunnyMark: no renderer: {}\n", error);
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    const std::string rendererName = pixels->Describe();

    {
        TimedBackend backend(*pixels);
        PngImage image;
        if (const char* path = std::getenv("BM_SPRITE"); path != nullptr && *path != '\0') {
            try {
                image = LoadPngImage(path);
            } catch (const std::exception& e) {
                fmt::print(stderr, "BunnyMark: {}\n", e.what());
                return 1;
            }
        } else {
            image = Korvath::Bench::BunnySprite();
        }
        const TextureId texture = backend.CreateTexture(image.width, image.height, image.rgba);
        const Sprite sprite = Korvath::Bench::BunnyEngineSprite(texture);

        std::vector<Korvath::Bench::Bunny> bunnies = Korvath::Bench::MakeBunnies(n);
        if (startup) {  // the one start-up sprite sits in the middle, unscaled
            bunnies[0].x = width / 2.0f;
            bunnies[0].y = height / 2.0f;
            bunnies[0].scale = 1;
        }
        Node world("World");
        std::vector<Node*> nodes;
        nodes.reserve(bunnies.size());
        for (const Korvath::Bench::Bunny& b : bunnies) {
            Node& node = world.CreateChild("Bunny");
            auto& spriteRenderer = node.AddComponent<SpriteRenderer>();
            spriteRenderer.SetSprite(sprite);
            Korvath::Bench::TintBunny(spriteRenderer, b);
            nodes.push_back(&node);
        }
        RenderSystem system(backend);
        system.SetClearColor(Korvath::Bench::PictureBackground);
        system.AddWorldRoot(world);

        std::vector<double> frameMs, appMs;
        long long firstFrameEpoch = 0;
        Clock::time_point previous = Clock::now();
        for (int f = 0; f < warmup + frames; ++f) {
            const Clock::time_point start = Clock::now();
            if (!startup) Korvath::Bench::StepBunnies(bunnies);
            for (std::size_t i = 0; i < bunnies.size(); ++i) Korvath::Bench::PlaceBunny(*nodes[i], bunnies[i]);
            if (shot != nullptr && f == shotFrame) backend.SaveBeforePresent(shot);
            system.Render();
            pixels->Finish();
            const Clock::time_point end = Clock::now();
            if (f == 0)
                firstFrameEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
            const double frame = Ms(end - previous);
            previous = end;
            if (f < warmup) continue;
            frameMs.push_back(frame);
            appMs.push_back(Ms(backend.HandedOver() - start - backend.InGpu()));
        }
        const double mean = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / static_cast<double>(frameMs.size());
        std::string json = fmt::format(
            R"({{"engine": "korvath", "mode": "{}", "n": {}, "median_ms": {:.4f}, "p10_ms": {:.4f}, "p90_ms": {:.4f}, )"
            R"("mean_ms": {:.4f}, "min_ms": {:.4f}, "max_ms": {:.4f}, "app_median_ms": {:.4f}, "frames": {}, "renderer": "{}")",
            startup ? "startup" : "bench", n, Percentile(frameMs, 0.5), Percentile(frameMs, 0.1), Percentile(frameMs, 0.9),
            mean, *std::min_element(frameMs.begin(), frameMs.end()), *std::max_element(frameMs.begin(), frameMs.end()),
            Percentile(appMs, 0.5), frameMs.size(), rendererName);
        if (startup) json += fmt::format(R"(, "first_frame_epoch_ms": {})", firstFrameEpoch);
        fmt::print("BM_RESULT {}}}\n", json);
    }
    pixels.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
