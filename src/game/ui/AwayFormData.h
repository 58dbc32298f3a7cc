// What the "while you were away" panel is opened with: how long the school ran
// without the player, what it earned and served in that time, and whether that
// is the final count (a catch-up can end before its panel has loaded).
#pragma once

namespace Korvath {

struct AwayFormData {
    double seconds = 0;
    double coins = 0;
    int trainees = 0;
    bool finished = false;
};

}  // namespace Korvath
