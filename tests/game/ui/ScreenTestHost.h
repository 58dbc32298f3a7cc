// A headless game for screen tests: the shipped UI form, sound, build, upgrade,
// decoration and localization tables, the shipped screen templates and terms.
#pragma once

#include "../GameTestHost.h"
#include "game/data/DRArena.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DRIncome.h"
#include "game/data/DRPara.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRSound.h"
#include "game/data/DRUI.h"
#include "game/data/DRUIForm.h"

#include <string>

namespace Korvath::Testing {

class ScreenTestHost : public GameTestHost {
public:
    explicit ScreenTestHost(const std::string& language = "en")
        : GameTestHost({.language = language, .tables = ScreenTables, .terms = true, .name = "korvath-screen-test"}) {}
};

}  // namespace Korvath::Testing
