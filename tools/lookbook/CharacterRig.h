// The node layout every character template shares: the character's own node
// stands on the ground line (its position is where the feet are), "Rig" is the
// hip, and the six parts hang from their joints. Clips key these paths, so the
// layout is fixed once here and in assets/Game/Animations/README.md.
#pragma once

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>

namespace Korvath::Tools {

struct RigPart {
    const char* path;      // below the character's node
    const char* sprite;    // suffix of the look's sprite: "<Look>_<suffix>"
    Engine::Vector2 position;  // local position of the joint in world units
    int order;             // order in layer inside the character's sorting group
};

// Parents come before their children.
inline constexpr RigPart RigParts[] = {
    {"Rig/LegRight", "Leg", {0.11f, 0}, 0},
    {"Rig/LegLeft", "Leg", {-0.11f, 0}, 1},
    {"Rig/Body", "Body", {0, 0}, 2},
    {"Rig/Body/ArmRight", "Arm", {0.24f, 0.44f}, 3},
    {"Rig/Body/ArmLeft", "Arm", {-0.24f, 0.44f}, 4},
    {"Rig/Body/Head", "Head", {0, 0.50f}, 5},
};
// The hip line above the soles.
inline constexpr float RigHipHeight = 0.46f;

// Builds "Rig" and the parts under `character` (which gets the sorting group)
// with the look's sprites. Returns an
// empty string, or the names of the sprites the atlas lacks.
[[nodiscard]] std::string BuildCharacterRig(Engine::Node& character, std::string_view look,
                                            const Engine::SpriteAtlas& atlas);

}  // namespace Korvath::Tools
