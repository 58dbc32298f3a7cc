// The bunnymark on the engine's own API, in the protocol other engines' marks
// share, so it can be run beside them: N sprites fall under gravity and bounce
// off the edges of a 540 × 960 window; each one is a node with a SpriteRenderer,
// drawn by the RenderSystem through the SDL backend.
//
// Environment:
//   BM_N       sprites (default 5000)          BM_FRAMES  measured frames (300)
//   BM_WARMUP  frames before measuring (60)    BM_SPRITE  PNG of the sprite (default: a drawn disc)
//   BM_MODE    bench (default) | startup: one sprite, one frame, then quit
// SDL_VIDEODRIVER picks the window system (offscreen for no display).
//
// Prints one line: BM_RESULT {json}. A frame runs from the start of the update
// to the end of a 1 × 1 read-back after the present, so the GPU's work is inside
// it; app_median_ms is the engine's CPU share: from the start of the update to
// the moment the frame is handed to the present, less the time inside the GL
// calls (the update, the draw collection, sorting and batching). In startup mode
// first_frame_epoch_ms is the wall clock when that first frame was on screen.
#include "engine/assets/PngImage.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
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

// Forwards to the SDL backend, noting when the frame is handed to the present
// and how long the GL calls took (llvmpipe transforms and bins the geometry on
// the calling thread: that is the GPU's work, not the engine's).
class TimedBackend final : public RenderBackend {
public:
    explicit TimedBackend(SdlRenderBackend& inner) : m_Inner(inner) {}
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
        m_Inner.EndFrame();
    }
    [[nodiscard]] Clock::time_point HandedOver() const { return m_HandedOver; }
    [[nodiscard]] Clock::duration InGpu() const { return m_InGpu; }

private:
    template <typename F>
    void Timed(F&& f) {
        const Clock::time_point start = Clock::now();
        f();
        m_InGpu += Clock::now() - start;
    }

    SdlRenderBackend& m_Inner;
    Clock::time_point m_HandedOver;
    Clock::duration m_InGpu{};
};

PngImage DefaultSprite() {
    PngImage image{26, 37, std::vector<std::uint8_t>(26 * 37 * 4)};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float d = std::hypot((x - 12.5f) / 13, (y - 18) / 18.5f);
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            p[0] = 240, p[1] = 240, p[2] = 250, p[3] = static_cast<std::uint8_t>(Mathf::Clamp01((1 - d) * 8) * 255);
        }
    return image;
}

struct Bunny {
    Node* node;
    Vector2 velocity;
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
    const int frames = startup ? 1 : std::max(1, EnvInt("BM_FRAMES", 300));
    const int warmup = startup ? 0 : EnvInt("BM_WARMUP", 60);

    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fmt::print(stderr, "BunnyMark: {}\n", SDL_GetError());
        return 1;
    }
    const int width = 540, height = 960;
    SDL_Window* window = SDL_CreateWindow("BunnyMark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) {
        fmt::print(stderr, "BunnyMark: no renderer: {}\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::string rendererName = info.name != nullptr ? info.name : "unknown";
    using GetString = const unsigned char* (*)(unsigned int);
    if (auto* glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
        if (const unsigned char* gl = glGetString(0x1F01 /* GL_RENDERER */))
            rendererName += fmt::format(" ({})", reinterpret_cast<const char*>(gl));
    }

    {
        SdlRenderBackend sdl(renderer);
        TimedBackend backend(sdl);
        PngImage image;
        if (const char* path = std::getenv("BM_SPRITE"); path != nullptr && *path != '\0') {
            try {
                image = LoadPngImage(path);
            } catch (const std::exception& e) {
                fmt::print(stderr, "BunnyMark: {}\n", e.what());
                return 1;
            }
        } else {
            image = DefaultSprite();
        }
        const TextureId texture = backend.CreateTexture(image.width, image.height, image.rgba);
        const Sprite sprite{.texture = texture, .textureWidth = image.width, .textureHeight = image.height,
                            .rect = {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)}};

        // The default camera shows 10.8 × 19.2 world units centred on the origin.
        const Vector2 half{DesignWidth / 200.0f, DesignHeight / 200.0f};
        Node world("World");
        std::vector<Bunny> bunnies;
        bunnies.reserve(static_cast<std::size_t>(n));
        Random::Seed(3);
        for (int i = 0; i < n; ++i) {
            Node& node = world.CreateChild("Bunny");
            node.SetLocalPosition({Random::Range(-half.x, half.x), Random::Range(-half.y, half.y), 0});
            node.AddComponent<SpriteRenderer>().SetSprite(sprite);
            bunnies.push_back({&node, {Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f)}});
        }
        RenderSystem system(backend);
        system.AddWorldRoot(world);

        const float dt = 1.0f / 60, gravity = -15;
        std::vector<double> frameMs, appMs;
        long long firstFrameEpoch = 0;
        for (int f = 0; f < warmup + frames; ++f) {
            const Clock::time_point start = Clock::now();
            for (Bunny& b : bunnies) {
                Vector3 p = b.node->LocalPosition();
                b.velocity.y += gravity * dt;
                p.x += b.velocity.x * dt;
                p.y += b.velocity.y * dt;
                if (p.x < -half.x || p.x > half.x) b.velocity.x = -b.velocity.x, p.x = std::clamp(p.x, -half.x, half.x);
                if (p.y < -half.y) b.velocity.y = std::abs(b.velocity.y) * 0.9f, p.y = -half.y;
                if (p.y > half.y) b.velocity.y = 0, p.y = half.y;
                b.node->SetLocalPosition(p);
            }
            system.Render();
            Uint32 pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
            const Clock::time_point end = Clock::now();
            if (f == 0)
                firstFrameEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
            if (f < warmup) continue;
            frameMs.push_back(Ms(end - start));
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
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
