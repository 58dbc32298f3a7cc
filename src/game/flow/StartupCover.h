// The splash stays on screen over everything from the moment the school's scene
// replaces it (the start-up's scene change hands the splash's nodes to the
// renderer's cover) until the first frame in which the school stands complete
// with its resource bar open; then it fades out. Without it the first frames
// showed the bar over the splash seen through the school's camera, then bare
// grass without plots. A school that never completes lifts the cover after a
// while rather than hide the game behind it.
#pragma once

#include "engine/render/RenderSystem.h"

namespace Korvath {

class StartupCover {
public:
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float LongestWait = 8;

    explicit StartupCover(Engine::RenderSystem& renderer) : m_Renderer(renderer) {}
    // Late in every frame, before it is drawn.
    void Update(float realElapsed);

private:
    [[nodiscard]] static bool SchoolStands();

    Engine::RenderSystem& m_Renderer;
    bool m_Fading = false;
    float m_Waited = 0;
};

}  // namespace Korvath
