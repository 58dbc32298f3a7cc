// What the build says about itself; read at launch, not used after.
#pragma once

#include <string>

namespace Korvath {

struct BuildInfo {
    std::string GameVersion;
    int InternalGameVersion = 0;
    std::string CheckVersionUrl;
};

}  // namespace Korvath
