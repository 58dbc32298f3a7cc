// A backend that makes pixels: a window, or an offscreen target of a chosen size
// for screenshots and benchmarks. Two draw the same picture: the GL sprite
// batcher (GL 3.3 on a desktop, GLES 3 on a phone), and SDL's renderer where no
// such context can be had. KORVATH_RENDERER=sdl|gl|gles picks one by hand, so the
// two can be compared.
#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace Korvath::Engine {

class PixelRenderBackend : public RenderBackend {
public:
    // A blank texture filled in one band.
    [[nodiscard]] TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) final;
    [[nodiscard]] TextureId CreateBlankTexture(int width, int height) override = 0;
    bool UpdateTextureRows(TextureId texture, int firstRow, int rows, std::span<const std::uint8_t> rgba) override = 0;
    // Draws into a width × height target from now on; false (and logged) if one
    // cannot be made.
    [[nodiscard]] virtual bool SetOffscreenTarget(int width, int height) = 0;
    // The widest the game's screen is drawn (ScreenFit); an output wider than
    // that shows the game in its middle between two dressed sides.
    void SetWidestAspect(float aspect) { m_WidestAspect = aspect; }
    // The current output's size: the offscreen target, or the window's drawable size.
    virtual void OutputSize(int& width, int& height) const = 0;
    // RGBA rows top to bottom of the current output, with every batch handed
    // over so far drawn; empty on failure.
    [[nodiscard]] virtual std::vector<std::uint8_t> ReadPixels(int& width, int& height) = 0;
    // Waits until the GPU has drawn everything handed over (one pixel read back):
    // what a timing needs before it stops its clock.
    virtual void Finish() = 0;
    // Writes the current output as PNG; false (and logged) on failure.
    [[nodiscard]] bool SavePng(const std::string& path);
    // Which path draws, and on what (for reports): "gl 4.5 (Core Profile) ... / llvmpipe".
    [[nodiscard]] virtual std::string Describe() const = 0;

protected:
    float m_WidestAspect = 0;
};

enum class RenderPath { Gl, Gles, Sdl };

// KORVATH_RENDERER's choice, else the platform's own: GLES 3 on a phone, GL 3.3
// core on a desktop.
[[nodiscard]] RenderPath ChosenRenderPath();
// Sets the GL attributes the path needs and returns the window flags it needs:
// call before SDL_CreateWindow.
[[nodiscard]] std::uint32_t PrepareWindowFor(RenderPath path);
// SDL_CreateWindow with what the path needs. Where the window system has no GL
// at all (SDL's dummy driver), the window is made without it and `path` turns
// to Sdl (SDL's renderer then draws in software). Null when no window can be made.
[[nodiscard]] SDL_Window* CreateWindowFor(RenderPath& path, const char* title, int x, int y, int width, int height,
                                          std::uint32_t flags);
// The path's backend on `window`; a GL path falls back to SDL's renderer when
// its context cannot be had (logged). Null, with the reason in `error`, when
// nothing can draw.
[[nodiscard]] std::unique_ptr<PixelRenderBackend> OpenRenderBackend(SDL_Window* window, RenderPath path,
                                                                    std::string& error);

}  // namespace Korvath::Engine
