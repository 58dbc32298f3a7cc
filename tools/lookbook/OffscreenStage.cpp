/*
 * Owns a hidden SDL window with a render backend on it, and turns a scene lent for one call into a
 * block of pixels. The constructor builds window, backend, render system and camera in that order,
 * since each of the first three is needed by the next; the destructor takes them down in reverse.
 */
#include "OffscreenStage.h"

#include "engine/camera/Camera.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace Korvath::Tools {

using namespace Engine;

OffscreenStage::OffscreenStage(int width, int height, Vector2 center, float viewHeight)
    : m_Width(width), m_Height(height), m_ViewHeight(viewHeight) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    RenderPath path = ChosenRenderPath();
    // Only 16 by 16 because nothing is shown in it: frames get their size from the offscreen
    // target below.
    m_Window = CreateWindowFor(path, "lookbook", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    if (m_Window == nullptr) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
    std::string error;
    m_Backend = OpenRenderBackend(m_Window, path, error);
    if (m_Backend == nullptr) throw std::runtime_error("SDL renderer: " + error);
    if (!m_Backend->SetOffscreenTarget(width, height)) throw std::runtime_error("no offscreen target");
    m_System = std::make_unique<RenderSystem>(*m_Backend);
    m_CameraNode.SetLocalPosition({center.x, center.y, 0});
    m_CameraNode.AddComponent<Camera>().SetOrthographicSize(viewHeight / 2);
    m_System->SetCamera(&m_CameraNode);
}

OffscreenStage::~OffscreenStage() {
    // Reset by hand, as members are otherwise destroyed after this body, when the window and SDL's
    // video are already gone.
    m_System.reset();
    m_Backend.reset();
    if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<std::uint8_t> OffscreenStage::Render(Node& world, const Color& clear) {
    m_System->AddWorldRoot(world);
    m_System->SetClearColor(clear);
    m_System->Render();
    // Taken out again so that the next call draws its own world alone.
    m_System->RemoveRoot(world);
    int width = 0, height = 0;
    auto pixels = m_Backend->ReadPixels(width, height);
    if (width != m_Width || height != m_Height) pixels.clear();
    return pixels;
}

}  // namespace Korvath::Tools
