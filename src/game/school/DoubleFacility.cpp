/*
 * Binds the sprite on the plate's own root node as its decoration picture.
 */
#include "game/school/DoubleFacility.h"

namespace Korvath {

void DoubleFacility::OnInit(const std::any& userData) {
    Facility::OnInit(userData);
    BindPicture(CachedNode().GetComponent<Engine::SpriteRenderer>());
}

}  // namespace Korvath
