/*
 * Looks up the Chinese numeral for 1 to 8, answering 零 for anything else.
 */
#include "game/flow/Constant.h"

#include <array>

namespace Korvath::Constant::Configs {

std::string_view GetChineseNum(int num) {
    static constexpr std::array<std::string_view, 8> Numerals{"一", "二", "三", "四", "五", "六", "七", "八"};
    if (num < 1 || num > 8) return "零";
    // The table starts at one, so 3 reads index 2, 三.
    return Numerals[static_cast<std::size_t>(num - 1)];
}

}  // namespace Korvath::Constant::Configs
