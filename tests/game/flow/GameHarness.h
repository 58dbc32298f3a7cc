// A headless game over a real preference file: the shipped tables, the bare form
// templates of tests/game/fixtures (a resource bar without its widgets), and a
// data folder that survives Restart so a test can start the game a second time
// over what the first run saved.
#pragma once

#include "../GameTestHost.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIManager.h"
#include "game/data/DRUIForm.h"

#include <string>

namespace Korvath::Testing {

class GameHarness : public GameTestHost {
public:
    explicit GameHarness(const std::string& name)
        : GameTestHost({.assets = TestAssets::Fixtures,
                        .tables = {"Para", "UIForm", "Build", "Arena", "Income", "Reception", "Recruit", "Decorate"},
                        .name = "korvath-" + name},
                       false) {
        Start();
    }

    void Start() {
        GameTestHost::Start();
        if (!GameEntry::UI().HasUIGroup("Bar")) GameEntry::UI().AddUIGroup("Bar", 10);
    }
    void Restart() {
        Stop();
        Start();
    }
};

}  // namespace Korvath::Testing
