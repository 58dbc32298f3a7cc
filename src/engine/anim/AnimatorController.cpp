/*
 * Picks a state's clip by threshold and resolves names to indices by linear scans.
 */
#include "engine/anim/AnimatorController.h"

#include <cassert>

namespace Korvath::Engine {

const AnimationClip& AnimatorState::ClipFor(float variantValue) const {
    assert(!variants.empty());
    if (variants.size() == 1) return *variants.front().clip;
    const ClipVariant* chosen = &variants.front();
    // The last match wins, which needs ascending thresholds: with 0 and 1, a value of 0.5 keeps
    // the first.
    for (const ClipVariant& v : variants)
        if (v.threshold <= variantValue) chosen = &v;
    return *chosen->clip;
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    // Same value as AnyState, so test it before use as a transition's source.
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

}  // namespace Korvath::Engine
