// Clips the graphics at and below a node to the node's rectangle (a scroll
// view's viewport): what lies outside is neither drawn nor hit by touches.
// Clipping is by the axis-aligned box of the rectangle in canvas space; nested
// masks intersect.
#pragma once

#include "engine/scene/Component.h"

namespace Korvath::Engine {

class RectMask : public Component {};

}  // namespace Korvath::Engine
