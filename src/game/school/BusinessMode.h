// The school: the mode the game starts in and returns to, rebuilt from the saved
// school on every entry. Spawning, the scene and its areas come with the school
// issue; until then it answers the controller's forwarded questions as an empty
// school does.
#pragma once

#include "game/flow/BaseMode.h"

namespace Korvath {

class BusinessMode final : public BaseMode {
public:
    // Removes the trainee with this entity id from the school; false when it is not there.
    [[nodiscard]] bool RemoveTrainee(int /*traineeEntityId*/) { return false; }
    // The arena kind drawn for the trainee at the head of a desk queue (0: none).
    [[nodiscard]] int GetExpectedArena() const { return 0; }
};

}  // namespace Korvath
