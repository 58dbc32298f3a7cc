// What the effects add to the template vocabulary: the text colour and alpha
// tween kinds of the floating numbers, and the scene components ParticlesMove
// and DynamicRenderHelper. The start-up registers the engine's components.
#pragma once

#include "engine/app/EngineServices.h"
#include "framework/template/ComponentRegistry.h"

namespace Korvath {

// The services must outlive the registry's use.
void RegisterEffectComponentTypes(Framework::ComponentRegistry& registry, Engine::EngineServices& engine);

}  // namespace Korvath
