// What the "while you were away" panel is opened with: how long the school ran
// without the player, and what it earned and served in that time.
#pragma once

namespace Korvath {

struct AwayFormData {
    double seconds = 0;
    double coins = 0;
    int trainees = 0;
};

}  // namespace Korvath
