// The component types the game's templates (scenes, entities, forms) may name,
// registered in one place: the engine's renderers, text, light, camera, UI,
// tweens, animation, particles and physics, and the game's own components.
// Sprites are named "Atlas/SpriteName" in a "sprite" field and arrive on a later
// frame, when the atlas has been loaded.
#pragma once

#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineServices.h"
#include "framework/resource/ResourceManager.h"
#include "framework/template/ComponentRegistry.h"

namespace Korvath {

// Everything passed must outlive the registry's use.
void RegisterComponentTypes(Framework::ComponentRegistry& registry, Engine::EngineServices& engine,
                            Engine::AnimationLibrary& animations, Framework::ResourceManager& resources);

}  // namespace Korvath
