/*
 * Registers the text tween kinds and a factory for each of the two scene components. The template
 * reader calls a factory with the node, the JSON fields and a context that collects errors.
 */
#include "game/entities/effects/EffectComponentTypes.h"

#include "game/entities/effects/DynamicRenderHelper.h"
#include "game/entities/effects/ParticlesMove.h"
#include "game/entities/effects/TextTweenKinds.h"

namespace Korvath {

void RegisterEffectComponentTypes(Framework::ComponentRegistry& registry, Engine::EngineServices& engine) {
    RegisterTextTweenKinds(engine.Tweens().Targets());
    // The factories capture the scheduler itself through this reference, so they stay usable after
    // the function returns.
    Engine::RoutineScheduler& routines = engine.Routines();
    // After the particle system of its node: it takes that system when attached.
    registry.Register("ParticlesMove", [&routines](Engine::Node& node, const nlohmann::json&, Framework::TemplateContext& context) {
        if (node.GetComponent<Engine::ParticleSystem>() == nullptr) context.Error("", "ParticlesMove needs a ParticleSystem before it on its node");
        else node.AddComponent<ParticlesMove>(routines);
    });
    registry.Register("DynamicRenderHelper", [&routines](Engine::Node& node, const nlohmann::json& fields, Framework::TemplateContext& context) {
        // The fields are read right after attaching, ahead of the first Step, which Watch delays
        // by a frame.
        node.AddComponent<DynamicRenderHelper>(routines).Read(fields, context);
    });
}

}  // namespace Korvath
