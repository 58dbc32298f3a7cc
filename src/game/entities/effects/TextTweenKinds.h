// Tween kinds for world text: "TextColor" and "TextAlpha" animate a node's
// TextMesh, as the floating amounts of the effects fade and flash. The text is
// found again on every access, like the sprite kinds: a component may go while
// its node lives on.
#pragma once

#include "engine/tween/TweenTargetRegistry.h"

namespace Korvath {

void RegisterTextTweenKinds(Engine::TweenTargetRegistry& targets);

}  // namespace Korvath
