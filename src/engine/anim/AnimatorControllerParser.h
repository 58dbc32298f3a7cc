// Reads "*.controller.json" controllers. The format:
//
// {
//   "name": "Trainer",                           optional; defaults to the file name
//   "parameters": [
//     { "name": "Move", "type": "bool", "default": false },
//     { "name": "Type", "type": "float", "default": 0 }
//   ],
//   "defaultState": "Idle",                      optional; the first state otherwise
//   "states": [
//     { "name": "Idle", "clip": "Trainer_Idle.anim.json" },
//     { "name": "Move", "clip": "Trainer_Walk.anim.json",
//       "speed": 1.0, "speedParameter": "Speed", optional: multiplier and float parameter
//       "loop": true },                          optional: overrides the clip's flag
//     { "name": "Work", "variants": { "parameter": "Type", "clips": [
//         { "threshold": 0, "clip": "Trainer_Teach.anim.json" },
//         { "threshold": 1, "clip": "Trainer_Recruit.anim.json" } ] } }
//   ],
//   "transitions": [
//     { "from": "Idle", "to": "Move",            "from" may be "Any"
//       "conditions": [ { "parameter": "Move", "mode": "true" } ],
//                     modes: true | false (bools); greater | less | equals | notEquals with
//                     "threshold" (floats); all conditions must hold
//       "hasExitTime": false, "exitTime": 0.9,   normalized time of the source state
//       "duration": 0.1 }                        seconds of blending, 0 = cut
//   ]
// }
//
// Clip paths are relative to the controller's folder; the caller's clip loader
// resolves them (AnimationLibrary does, sharing clips between controllers).
#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/LoadResult.h"

#include <functional>
#include <string_view>

namespace Korvath::Engine {

using ClipLoader = std::function<LoadResult<AnimationClip>(std::string_view clipPath)>;

[[nodiscard]] LoadResult<AnimatorController> ParseAnimatorController(std::string_view text, std::string_view source,
                                                                     const ClipLoader& loadClip);

}  // namespace Korvath::Engine
