/*
 * Compares finger positions with the press point and latches the first stray, so Release runs one
 * last Move to count the lift position before it answers.
 */
#include "engine/ui/ClickRecognizer.h"

#include <algorithm>

namespace Korvath::Engine {

bool ClickRecognizer::Move(Vector2 position) {
    if (!m_Pressed || m_Strayed) return false;
    m_Strayed = Vector2::Distance(position, m_Press) > ClickRadius;
    return m_Strayed;
}

bool ClickRecognizer::Release(Vector2 position) {
    if (!m_Pressed) return false;
    Move(position);
    m_Pressed = false;
    return !m_Strayed;
}

bool ClickRecognizer::IsClick(Vector2 press, Vector2 release, float maxDistance) {
    return std::max(maxDistance, Vector2::Distance(press, release)) <= ClickRadius;
}

}  // namespace Korvath::Engine
