// The parameter rows the school reads by name: the one reader of the Para table,
// with one rule for what it cannot read. A missing row, or a value that is not
// the numbers asked for, is an error naming the table, the row and its value;
// the school then runs on the fallback given, all of it.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace Korvath::SchoolParameters {

[[nodiscard]] float Float(std::string_view name, float fallback);
[[nodiscard]] int Int(std::string_view name, int fallback);
[[nodiscard]] double Double(std::string_view name, double fallback);

namespace Detail {
// Fills numbers and answers true, or answers false (logged) and leaves them be.
[[nodiscard]] bool ReadNumbers(std::string_view name, std::span<double> numbers);
}  // namespace Detail

// A value of comma-separated numbers ("0.8,0.1"), exactly as many as the fallback has.
template <std::size_t N>
[[nodiscard]] std::array<double, N> Numbers(std::string_view name, std::array<double, N> fallback) {
    (void)Detail::ReadNumbers(name, fallback);
    return fallback;
}

}  // namespace Korvath::SchoolParameters
