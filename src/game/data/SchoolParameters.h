// The parameter rows the school reads by name. A missing or malformed row is an
// error naming the row; the school then runs on the value given as fallback.
#pragma once

#include <string_view>

namespace Korvath::SchoolParameters {

[[nodiscard]] float Float(std::string_view name, float fallback);
[[nodiscard]] int Int(std::string_view name, int fallback);
[[nodiscard]] double Double(std::string_view name, double fallback);

}  // namespace Korvath::SchoolParameters
