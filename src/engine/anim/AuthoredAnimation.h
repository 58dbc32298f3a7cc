// The fields of the animation components as entity and scene templates author
// them. The template loader hands each component's JSON object here, with
// `source` naming the template and the component's place in it:
//
//   Animator:         { "controller": "Assets/Game/Animations/Trainee.controller.json",
//                       "speed": 1 }                                     speed optional
//   AnimationPlayer:  { "clips": [ "Assets/Game/Animations/Effects/Room_Build.anim.json" ] }
//
// Each returns an empty string on success, or the error naming the source, the
// JSON path and what was wrong; the component is left unchanged on error.
#pragma once

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Korvath::Engine {

[[nodiscard]] std::string ConfigureAnimator(Animator& animator, const nlohmann::json& fields, std::string_view source,
                                            AnimationLibrary& library);
[[nodiscard]] std::string ConfigureAnimationPlayer(AnimationPlayer& player, const nlohmann::json& fields,
                                                   std::string_view source, AnimationLibrary& library);

}  // namespace Korvath::Engine
