// Moves a node along a spline from 0 % to 100 % in a duration with an ease,
// as a tween: the returned handle takes OnComplete, Kill, Complete and can be
// awaited by a routine. The node keeps its rotation. Reshaping the spline
// while the node moves bends the rest of the way.
#pragma once

#include "engine/spline/Spline.h"
#include "engine/tween/TweenManager.h"

namespace Korvath::Engine {

TweenHandle DOSpline(TweenManager& tweens, Node& mover, const Spline& spline, float duration,
                     Ease ease = Ease::OutQuad);

}  // namespace Korvath::Engine
