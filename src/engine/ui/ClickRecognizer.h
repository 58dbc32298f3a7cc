// The one rule for telling a tap from a drag, shared by UI and world objects:
// a press whose finger strays more than ClickRadius design pixels from where it
// went down is a drag, even if it comes back; otherwise its release is a click.
#pragma once

#include "engine/core/Math.h"

namespace Korvath::Engine {

class ClickRecognizer {
public:
    static constexpr float ClickRadius = 10;

    void Press(Vector2 position) { m_Press = position; m_Pressed = true; m_Strayed = false; }
    // Returns true on the move that turns the press into a drag.
    bool Move(Vector2 position);
    // Ends the press; true when it was a click.
    [[nodiscard]] bool Release(Vector2 position);
    [[nodiscard]] bool IsPressed() const { return m_Pressed; }
    [[nodiscard]] bool IsDrag() const { return m_Strayed; }
    [[nodiscard]] Vector2 PressPosition() const { return m_Press; }

    // For callers that keep the positions themselves: maxDistance is the farthest
    // the finger got from the press position during the press.
    [[nodiscard]] static bool IsClick(Vector2 press, Vector2 release, float maxDistance = 0);

private:
    Vector2 m_Press;
    bool m_Pressed = false;
    bool m_Strayed = false;
};

}  // namespace Korvath::Engine
