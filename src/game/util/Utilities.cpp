#include "game/util/Utilities.h"

#include "engine/core/DecimalText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Korvath::Utilities {
namespace {

constexpr std::array<const char*, 5> Units{"", "k", "m", "b", "t"};
constexpr char CharA = 'a';

// Rounds |value| at the second decimal, half away from zero, as the number reads:
// the shortest decimal that reads back as the same double. 2.675 is stored as
// 2.67499999…, but it was written, shown and saved as 2.675, so it becomes 2.68.
std::string RoundTwoDecimals(double value) {
    const bool negative = std::signbit(value) && value != 0;
    std::array<char, 400> buffer{};  // the longest fixed form of a double has 309 digits before the point
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::fixed);
    std::string digits(buffer.data(), written.ptr);
    if (digits.find('.') == std::string::npos) digits += '.';
    digits.append(3, '0');
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = digits.substr(point + 1, 2);
    const bool roundUp = digits[point + 3] >= '5';
    std::string number = whole + fraction;
    if (roundUp) {
        int i = static_cast<int>(number.size()) - 1;
        while (i >= 0 && number[static_cast<std::size_t>(i)] == '9') number[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            number.insert(number.begin(), '1');
        } else {
            ++number[static_cast<std::size_t>(i)];
        }
    }
    whole = number.substr(0, number.size() - 2);
    fraction = number.substr(number.size() - 2);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string result = fraction.empty() ? whole : whole + "." + fraction;
    if (negative && result != "0") result.insert(result.begin(), '-');
    return result;
}

}  // namespace

std::string FormatAmount(double value) {
    if (!std::isfinite(value)) return value > 0 ? "∞" : (value < 0 ? "-∞" : "NaN");
    return RoundTwoDecimals(value);
}

std::optional<double> ParseAmount(std::string_view text) {
    if (text.empty()) return 0.0;
    const std::optional<double> value = Engine::ParseDecimal<double>(text, Engine::DecimalForm::Fixed);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::string FormatFloatValue(double value) {
    if (!std::isfinite(value)) return "∞";
    if (value < 1) return FormatAmount(value);
    int key = static_cast<int>(std::log(value) / std::log(1000.0));
    double divisor = std::pow(1000.0, key);
    // The logarithm can land a hair below a power of 1000; powers belong to the higher step.
    if (divisor * 1000 <= value) divisor = std::pow(1000.0, ++key);
    if (divisor > value && key > 0) divisor = std::pow(1000.0, --key);
    std::string suffix;
    if (key < static_cast<int>(Units.size())) {
        suffix = Units[static_cast<std::size_t>(key)];
    } else {
        suffix += static_cast<char>(CharA + (key - 5) / 26);
        suffix += static_cast<char>(CharA + (key - 5) % 26);
    }
    const double tenths = std::trunc(value / divisor * 10);
    const double whole = std::trunc(tenths / 10);
    const int decimal = static_cast<int>(tenths - whole * 10);
    std::string shown = fmt::format("{:.0f}", whole);
    if (decimal != 0) shown += "." + std::to_string(decimal);
    return shown + suffix;
}

std::string FormatFloatValue(double value, Framework::Language language) {
    if (language == Framework::Language::English || !std::isfinite(value) || value < 1) return FormatFloatValue(value);
    const bool traditional = language == Framework::Language::ChineseTraditional;
    struct Unit {
        double size;
        const char* simplified;
        const char* traditional;
    };
    static constexpr std::array<Unit, 4> Myriads{{{1, "", ""}, {1e4, "万", "萬"}, {1e8, "亿", "億"}, {1e12, "万亿", "萬億"}}};
    // Cut (never rounded up) to `decimals`, trailing zeros dropped: 1.239 → "1.23".
    const auto cut = [](double shown, int decimals) {
        const double scale = std::pow(10.0, decimals);
        // A hair over the cut keeps 1.23 from reading as 1.2299999.
        const double scaled = std::trunc(shown * scale * (1 + 1e-12));
        std::string text = fmt::format("{:.{}f}", scaled / scale, decimals);
        if (text.find('.') != std::string::npos) {
            while (text.back() == '0') text.pop_back();
            if (text.back() == '.') text.pop_back();
        }
        return text;
    };
    if (value >= 1e16) {
        const int exponent = static_cast<int>(std::floor(std::log10(value)));
        double mantissa = value / std::pow(10.0, exponent);
        if (mantissa >= 10) mantissa /= 10;  // a logarithm a hair under the power
        return cut(mantissa, 2) + "e" + std::to_string(exponent);
    }
    std::size_t unit = Myriads.size() - 1;
    while (unit > 0 && value < Myriads[unit].size) --unit;
    const double shown = value / Myriads[unit].size;
    // Four significant digits at most, two decimals at most; the plain number
    // below a myriad keeps the one decimal the English amounts show.
    const int digits = shown >= 1000 ? 4 : shown >= 100 ? 3 : shown >= 10 ? 2 : 1;
    const int decimals = unit == 0 ? std::min(1, 4 - digits) : std::min(2, 4 - digits);
    return cut(shown, decimals) + (traditional ? Myriads[unit].traditional : Myriads[unit].simplified);
}

namespace Text {
std::string Format(const char* format, const ArgumentList* args) {
    if (format == nullptr) throw std::invalid_argument("Format is invalid.");
    if (args == nullptr) throw std::invalid_argument("Args is invalid.");
    return fmt::vformat(format, *args);
}
}  // namespace Text

}  // namespace Korvath::Utilities
