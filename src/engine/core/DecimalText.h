// Reading a decimal number from text the same way on every standard library and
// in every locale. std::from_chars does this for integers everywhere, but the
// phone's libc++ has no floating-point overload, and strtod follows the locale
// (a German phone would read "1.5" as 1). Tables, settings, recordings and the
// command line all spell numbers the C way, so this is the one reader for them.
#pragma once

#include <optional>
#include <string_view>

namespace Korvath::Engine {

enum class DecimalForm {
    General,  // digits, an optional fraction and an optional exponent ("1.5e3")
    Fixed,    // no exponent: "1e3" is not a number
};

// The whole of `text` as a T, spelled as std::from_chars spells it: an optional
// '-', digits with an optional '.', an exponent in the General form, or "inf",
// "infinity", "nan" or "nan(letters, digits, _)" in any case. No blanks, no '+',
// no hexadecimal. The nearest T, ties to even; nullopt when the text is not such
// a number, when its value is past T's largest, or when nonzero digits round to
// zero (the cases from_chars calls out of range). Subnormal results are kept.
template <typename T>
[[nodiscard]] std::optional<T> ParseDecimal(std::string_view text, DecimalForm form = DecimalForm::General);

// The same reading, telling a number out of T's range from text that is no number.
enum class DecimalStatus { Read, NotANumber, OutOfRange };
template <typename T>
[[nodiscard]] DecimalStatus ReadDecimal(std::string_view text, T& out, DecimalForm form = DecimalForm::General);

extern template std::optional<float> ParseDecimal<float>(std::string_view, DecimalForm);
extern template std::optional<double> ParseDecimal<double>(std::string_view, DecimalForm);
extern template DecimalStatus ReadDecimal<float>(std::string_view, float&, DecimalForm);
extern template DecimalStatus ReadDecimal<double>(std::string_view, double&, DecimalForm);

}  // namespace Korvath::Engine
