// A component the form manager puts on every UI group's node when the game
// gives it a creator: the game's helper turns the group depth into its own
// sorting range. The manager tells it the depth when the group is added and
// whenever the depth changes.
#pragma once

#include "engine/scene/Component.h"

namespace Korvath::Framework {

class UIGroupHelper : public Engine::Component {
public:
    virtual void SetDepth(int depth) = 0;
};

}  // namespace Korvath::Framework
