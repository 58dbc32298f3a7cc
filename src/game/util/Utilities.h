// Amount and text formatting shared by every screen and effect. Amounts are
// doubles that grow without bound; the saved form is "0.##" text with '.' as the
// decimal point whatever the player's language, so a save reads the same anywhere.
#pragma once

#include "framework/localization/Language.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Korvath::Utilities {

// Compact display: 1500 → "1.5k", 10^15 → "1aa"; cut to one decimal, never rounded up.
// Values below 1 keep up to two decimals; non-finite values show "∞".
[[nodiscard]] std::string FormatFloatValue(double value);
// The same in the way the language counts. English as above. Chinese counts in
// myriads: below 10^4 the number itself (9999, 999.9); then 万, 亿 and 万亿
// (萬, 億, 萬億 in Traditional) with at most four significant digits and two
// decimals, cut, never rounded up (12345 → 1.23万, 123456789 → 1.23亿,
// 12345678 → 1234万); from 10^16 on, a power of ten (1.23e16).
[[nodiscard]] std::string FormatFloatValue(double value, Framework::Language language);

// "0.##": at most two decimals, rounded half away from zero, trailing zeros and a
// bare point dropped; every integer digit is written, however large.
[[nodiscard]] std::string FormatAmount(double value);
// The inverse of FormatAmount: "" reads as 0; anything that is not a plain decimal
// number (or is not finite) gives nothing.
[[nodiscard]] std::optional<double> ParseAmount(std::string_view text);

namespace Text {
// Composite formatting with positional "{0}" placeholders. Throws
// std::invalid_argument("Format is invalid.") for a null format.
using ArgumentList = fmt::dynamic_format_arg_store<fmt::format_context>;

template <typename T>
inline constexpr bool IsArgumentListPointer =
    std::is_same_v<T, ArgumentList*> || std::is_same_v<T, const ArgumentList*> || std::is_null_pointer_v<T>;

template <typename... Args>
    requires(!(IsArgumentListPointer<Args> || ...))
[[nodiscard]] std::string Format(const char* format, const Args&... args) {
    if (format == nullptr) throw std::invalid_argument("Format is invalid.");
    return fmt::vformat(format, fmt::make_format_args(args...));
}
// The argument-list form; throws std::invalid_argument("Args is invalid.") for a null list.
[[nodiscard]] std::string Format(const char* format, const ArgumentList* args);
}  // namespace Text

}  // namespace Korvath::Utilities
