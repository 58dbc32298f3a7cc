// The sprite benchmark's picture, the one the other engines' marks draw so that
// their frame times stand side by side: N copies of one 64 × 64 sprite at scale
// 0.5–1.5, each turning about its centre, tinted, at alpha 0.8, bouncing off all
// four edges of a 540 × 960 window (no gravity) over a (25, 25, 38) background,
// on a fixed 1/60 s step. Every program starts its sprites from the same
// Park–Miller sequence (seed 12345), drawing x, y, vx, vy, rotation, spin, scale,
// r, g, b in that order per sprite, so frame k is the same picture everywhere.
//
// Shared by bench/BunnyMark (the engine's nodes and SpriteRenderers) and the test
// that compares its frame with the same frame drawn straight through SDL.
#pragma once

#include "engine/assets/PngImage.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace Korvath::Bench {

inline constexpr int PictureWidth = 540;
inline constexpr int PictureHeight = 960;
inline constexpr float StepSeconds = 1.0f / 60;
inline constexpr int SpriteSize = 64;
inline constexpr Engine::Color PictureBackground{25 / 255.0f, 25 / 255.0f, 38 / 255.0f, 1};

struct ParkMiller {
    double state = 12345.0;
    double Next() {  // in [0, 1)
        state = std::fmod(state * 16807.0, 2147483647.0);
        return state / 2147483647.0;
    }
};

// In window pixels, y down, as the other programs keep them.
struct Bunny {
    float x, y, vx, vy, rotation, spin, scale;
    std::uint8_t r, g, b, a;
};

inline std::vector<Bunny> MakeBunnies(int count) {
    ParkMiller random;
    std::vector<Bunny> bunnies(static_cast<std::size_t>(count));
    const auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255.0)); };
    for (Bunny& s : bunnies) {
        s.x = static_cast<float>(random.Next() * PictureWidth);
        s.y = static_cast<float>(random.Next() * PictureHeight);
        s.vx = static_cast<float>((random.Next() * 2.0 - 1.0) * 200.0);
        s.vy = static_cast<float>((random.Next() * 2.0 - 1.0) * 200.0);
        s.rotation = static_cast<float>(random.Next() * 6.283185307179586);
        s.spin = static_cast<float>((random.Next() * 2.0 - 1.0) * 3.0);
        s.scale = static_cast<float>(0.5 + random.Next());
        s.r = byte(0.5 + 0.5 * random.Next());
        s.g = byte(0.5 + 0.5 * random.Next());
        s.b = byte(0.5 + 0.5 * random.Next());
        s.a = byte(0.8);
    }
    return bunnies;
}

inline void StepBunnies(std::vector<Bunny>& bunnies) {
    // Clamped to the edge it crossed, turning back.
    const auto bounce = [](float& at, float& velocity, float end) {
        if (at < 0) {
            at = 0;
            velocity = -velocity;
        } else if (at > end) {
            at = end;
            velocity = -velocity;
        }
    };
    for (Bunny& s : bunnies) {
        s.x += s.vx * StepSeconds;
        s.y += s.vy * StepSeconds;
        bounce(s.x, s.vx, static_cast<float>(PictureWidth));
        bounce(s.y, s.vy, static_cast<float>(PictureHeight));
        s.rotation += s.spin * StepSeconds;
    }
}

// The other programs' sprite file drawn in code (so the mark runs without it):
// an orange disc, a translucent blue one over its upper left, a white bar.
inline Engine::PngImage BunnySprite() {
    Engine::PngImage image{SpriteSize, SpriteSize, std::vector<std::uint8_t>(SpriteSize * SpriteSize * 4)};
    const auto over = [](std::uint8_t* p, float r, float g, float b, float a) {
        const float da = p[3] / 255.0f, oa = a + da * (1 - a);
        const auto mix = [&](std::uint8_t d, float s) {
            return oa > 0 ? static_cast<std::uint8_t>(std::lround((s * a + d / 255.0f * da * (1 - a)) / oa * 255)) : std::uint8_t{0};
        };
        p[0] = mix(p[0], r), p[1] = mix(p[1], g), p[2] = mix(p[2], b), p[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
    };
    for (int y = 0; y < SpriteSize; ++y)
        for (int x = 0; x < SpriteSize; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * SpriteSize + x) * 4];
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            if (std::hypot(px - 32, py - 32) <= 30) over(p, 1, 160 / 255.0f, 40 / 255.0f, 1);
            if (std::hypot(px - 24, py - 22) <= 10) over(p, 40 / 255.0f, 120 / 255.0f, 1, 0.6f);
            if (px >= 30 && px <= 35 && py >= 4 && py <= 21) over(p, 1, 1, 1, 1);
        }
    return image;
}

// The engine's default view shows the design's 10.8 × 19.2 units centred on the
// origin, y up: 50 window pixels a unit in a 540 × 960 window.
inline constexpr float PixelsPerUnit = 50;

inline Engine::Sprite BunnyEngineSprite(Engine::TextureId texture) {
    return {.texture = texture, .textureWidth = SpriteSize, .textureHeight = SpriteSize,
            .rect = {0, 0, static_cast<float>(SpriteSize), static_cast<float>(SpriteSize)}, .pixelsPerUnit = PixelsPerUnit};
}

inline void PlaceBunny(Engine::Node& node, const Bunny& s) {
    node.SetLocalPosition({(s.x - PictureWidth / 2.0f) / PixelsPerUnit, (PictureHeight / 2.0f - s.y) / PixelsPerUnit, 0});
    // Turning clockwise on a y-down window is turning the other way with y up.
    node.SetLocalEulerZ(-s.rotation * Engine::Mathf::Rad2Deg);
    node.SetLocalScale({s.scale, s.scale, 1});
}

inline void TintBunny(Engine::SpriteRenderer& renderer, const Bunny& s) {
    renderer.SetColor({s.r / 255.0f, s.g / 255.0f, s.b / 255.0f, s.a / 255.0f});
}

// The corners as the raw SDL program makes them: one SDL_RenderGeometry of
// every sprite's four corners, turned about its centre.
inline void RawBunnyVertices(const std::vector<Bunny>& bunnies, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    constexpr float half = SpriteSize / 2.0f;
    static constexpr float cu[4] = {0, 1, 1, 0}, cv[4] = {0, 0, 1, 1};
    static constexpr float cx[4] = {-half, half, half, -half}, cy[4] = {-half, -half, half, half};
    vertices.resize(bunnies.size() * 4);
    indices.resize(bunnies.size() * 6);
    SDL_Vertex* v = vertices.data();
    for (std::size_t i = 0; i < bunnies.size(); ++i) {
        const Bunny& s = bunnies[i];
        const float c = std::cos(s.rotation) * s.scale, sn = std::sin(s.rotation) * s.scale;
        for (int k = 0; k < 4; ++k, ++v) {
            v->position = {s.x + cx[k] * c - cy[k] * sn, s.y + cx[k] * sn + cy[k] * c};
            v->color = {s.r, s.g, s.b, s.a};
            v->tex_coord = {cu[k], cv[k]};
        }
        const int b = static_cast<int>(i) * 4;
        int* o = &indices[i * 6];
        o[0] = b, o[1] = b + 1, o[2] = b + 2, o[3] = b, o[4] = b + 2, o[5] = b + 3;
    }
}

}  // namespace Korvath::Bench
