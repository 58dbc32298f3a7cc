// The scene's global 2D light. Its colour times its intensity multiplies the
// colour of every lit world item; screen (UI) items are never lit, so a dimmed
// night scene keeps its buttons readable. The render system uses the first
// active light it meets under the world roots.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Korvath::Engine {

class GlobalLight : public Component {
public:
    // Clamped to 0..1.
    void SetIntensity(float intensity) { m_Intensity = Mathf::Clamp01(intensity); }
    [[nodiscard]] float Intensity() const { return m_Intensity; }
    void SetColor(const Color& color) { m_Color = color; }
    [[nodiscard]] const Color& GetColor() const { return m_Color; }
    // What a lit colour is multiplied by (alpha untouched).
    [[nodiscard]] Color Modulation() const {
        return {m_Color.r * m_Intensity, m_Color.g * m_Intensity, m_Color.b * m_Intensity, 1};
    }

private:
    float m_Intensity = 1;
    Color m_Color = Color::White();
};

}  // namespace Korvath::Engine
