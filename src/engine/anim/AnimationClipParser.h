// Reads "*.anim.json" clips. The format, written by hand by the art side:
//
// {
//   "name": "Trainee_Walk",              optional; defaults to the file name
//   "length": 0.8,                       seconds, > 0
//   "loop": true,                        optional, false
//   "curves": [
//     { "path": "Body/ArmLeft",          child path below the animated node; "" = the node
//       "property": "localEulerZ",       localPosition.x | localPosition.y | localEulerZ |
//                                        localScale.x | localScale.y |
//                                        color.r | color.g | color.b | color.a | active | sprite
//       "keys": [                        at least one, times ascending within [0, length]
//         { "time": 0, "value": -20 },                 linear to the next key by default
//         { "time": 0.4, "value": 20, "interpolation": "step" }
//       ] },
//     { "path": "Head", "property": "sprite",
//       "keys": [ { "time": 0, "value": "Head_Blink" } ] },     sprite keys name a sprite
//     { "path": "Fx", "property": "active",
//       "keys": [ { "time": 0, "value": false }, { "time": 0.3, "value": true } ] }
//   ],
//   "events": [                          optional; fired when the playhead crosses "time"
//     { "time": 0.35, "function": "FireHit", "string": "", "float": 0, "int": 0 }
//   ]
// }
//
// Sprite and active curves always change in steps.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/LoadResult.h"

#include <string_view>

namespace Korvath::Engine {

// `source` names the text in error messages (usually the file path).
[[nodiscard]] LoadResult<AnimationClip> ParseAnimationClip(std::string_view text, std::string_view source);
[[nodiscard]] LoadResult<AnimationClip> LoadAnimationClip(const std::filesystem::path& file);

}  // namespace Korvath::Engine
