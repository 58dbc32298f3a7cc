// One floor of a tower: its height in world units and how many enemies it holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath {

struct TowerLevelInfo {
    float Height = 0;
    int Count = 0;
    bool operator==(const TowerLevelInfo&) const = default;
};

// "2.5,1;3,2" → (2.5, 1), (3, 2). An empty entry or a malformed pair fails with problem set.
[[nodiscard]] std::optional<std::vector<TowerLevelInfo>> ParseTowerLevels(std::string_view text, std::string& problem);
[[nodiscard]] std::string FormatTowerLevels(const std::vector<TowerLevelInfo>& floors);

}  // namespace Korvath
