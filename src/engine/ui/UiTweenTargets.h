// The UI's tween target kinds, for authored tweens and code alike:
// "CanvasGroupAlpha", "ImageFill", "GraphicColor" and "GraphicAlpha" (the
// node's image or text), "AnchorPos" and "SizeDelta" (vectors; z is ignored). Whoever owns the tween
// manager registers them once at start.
#pragma once

#include "engine/tween/TweenTargetRegistry.h"

namespace Korvath::Engine {

void RegisterUiTweenTargets(TweenTargetRegistry& registry);

}  // namespace Korvath::Engine
