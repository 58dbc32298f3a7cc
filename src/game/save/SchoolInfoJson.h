// The JSON form of the school: compact, members in declaration order (a derived
// class's before its base's), enums as integers, absent lists as null. Reading
// takes members in any order and leaves missing ones at their defaults.
#pragma once

#include "game/save/SchoolInfo.h"

#include <string>
#include <string_view>
#include <variant>

namespace Korvath::SchoolInfoJson {

[[nodiscard]] std::string Write(const SchoolInfo& school);

// A school nests four levels deep; a text nested deeper than this is refused unread.
inline constexpr int MaxDepth = 32;

// The school, or a description of what is wrong with the text.
[[nodiscard]] std::variant<SchoolInfo, std::string> Read(std::string_view text);

}  // namespace Korvath::SchoolInfoJson
