// A game feature that asked for a reward video: it grants or withholds its reward
// when told how the video went.
#pragma once

#include "game/platform/AdType.h"

namespace Korvath {

class IAdSource {
public:
    virtual ~IAdSource() = default;
    // played: watched to the end; false when it failed or was aborted.
    virtual void AdEvent(bool played, AdType adType) = 0;
};

}  // namespace Korvath
