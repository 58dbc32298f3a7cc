// An animator controller: the parameters, states and transitions of one kind of
// character. Immutable once loaded and shared by every Animator of that kind;
// each Animator keeps its own parameter values and playhead.
#pragma once

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath::Engine {

enum class AnimatorParameterType { Bool, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools are 0 or 1
};

// One clip of a state chosen by a float parameter: the variant with the greatest
// threshold not above the parameter (the lowest one when all are above).
struct ClipVariant {
    float threshold = 0;
    std::shared_ptr<const AnimationClip> clip;
};

struct AnimatorState {
    std::string name;
    int variantParameter = -1;         // index of a float parameter, or -1 for a single clip
    std::vector<ClipVariant> variants;  // sorted by threshold; one entry for a single clip
    float speed = 1;
    int speedParameter = -1;  // float parameter multiplying speed, or -1
    std::optional<bool> loop;  // overrides the clip's own flag when set

    [[nodiscard]] const AnimationClip& ClipFor(float variantValue) const;
};

enum class ConditionMode { IsTrue, IsFalse, Greater, Less, Equals, NotEquals };

struct TransitionCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::IsTrue;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index, or AnyState
    int to = 0;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
    float duration = 0;  // seconds of blending
};

struct AnimatorController {
    static constexpr int AnyState = -1;

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // "Any" transitions are tried first, then in file order
    int defaultState = 0;

    [[nodiscard]] int FindState(std::string_view stateName) const;
    [[nodiscard]] int FindParameter(std::string_view parameterName) const;
};

}  // namespace Korvath::Engine
