/*
 * Turns decimal text into the nearest float or double without consulting the process's locale.
 * ReadDecimal checks the whole grammar itself while gathering up to 19 digits into an integer and
 * a power of ten. Small enough pairs are finished with one multiplication or division; the rest go
 * to the C library, which by then sees only text already accepted. ParseDecimal is the same
 * reading with both failures folded into nullopt. On failure the caller's `out` is left as it was.
 */
#include "engine/core/DecimalText.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <type_traits>

namespace Korvath::Engine {

namespace {

// Only `text` is folded, so `lower` must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "inf", "infinity", "nan", "nan(...)": the whole text, without its sign.
template <typename T>
std::optional<T> ParseSpecial(std::string_view text) {
    if (EqualsIgnoringCase(text, "inf") || EqualsIgnoringCase(text, "infinity")) return std::numeric_limits<T>::infinity();
    if (text.size() >= 3 && EqualsIgnoringCase(text.substr(0, 3), "nan")) {
        std::string_view rest = text.substr(3);
        if (rest.empty()) return std::numeric_limits<T>::quiet_NaN();
        // The parentheses must close but may be empty: "nan()" is read, "nan(" and "nanx" are not.
        if (rest.size() < 2 || rest.front() != '(' || rest.back() != ')') return std::nullopt;
        for (const char c : rest.substr(1, rest.size() - 2))
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return std::nullopt;
        return std::numeric_limits<T>::quiet_NaN();
    }
    return std::nullopt;
}

// Powers of ten that T holds exactly, and the largest integer it holds exactly:
// a product or quotient of two exact values is rounded once, so it is the nearest T.
template <typename T>
struct Exact;
template <>
struct Exact<double> {
    // 5^22 fits in 53 bits and the factor 2^22 only moves the binary exponent, so 10^22 is exact;
    // 10^23 is not.
    static constexpr int MaxPower = 22;
    static constexpr std::uint64_t MaxMantissa = std::uint64_t{1} << 53;
};
template <>
struct Exact<float> {
    static constexpr int MaxPower = 10;
    static constexpr std::uint64_t MaxMantissa = std::uint64_t{1} << 24;
};

// Exact only up to Exact<T>::MaxPower, where no intermediate product is rounded; the caller checks
// that first.
template <typename T>
T PowerOfTen(int power) {
    T result = 1;
    for (int i = 0; i < power; ++i) result *= 10;
    return result;
}

// The rare text the exact shortcut cannot take: the C library rounds it, in the C
// locale whatever the process's locale is. Bionic knows no other locale.
template <typename T>
T ConvertInCLocale(const std::string& text, char** end) {
#if defined(__ANDROID__)
    if constexpr (std::is_same_v<T, float>) return std::strtof(text.c_str(), end);
    else return std::strtod(text.c_str(), end);
#else
    // Made on the first call for each T and kept for the life of the process.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if constexpr (std::is_same_v<T, float>) return strtof_l(text.c_str(), end, c);
    else return strtod_l(text.c_str(), end, c);
#endif
}

}  // namespace

template <typename T>
DecimalStatus ReadDecimal(std::string_view text, T& out, DecimalForm form) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view body = negative ? text.substr(1) : text;
    // The form is not consulted here, so Fixed accepts "inf" and "nan" too. An empty body passes
    // by and fails below for want of digits.
    if (!body.empty() && !IsDigit(body.front()) && body.front() != '.') {
        const std::optional<T> special = ParseSpecial<T>(body);
        if (!special) return DecimalStatus::NotANumber;
        out = negative ? -*special : *special;
        return DecimalStatus::Read;
    }

    // Up to 19 significant digits fit the mantissa; past that only the slow path is exact.
    std::uint64_t mantissa = 0;
    int significant = 0;
    bool nonzero = false;
    bool truncated = false;
    long long exponent = 0;
    std::size_t i = 0;
    std::size_t digits = 0;
    // Keeps value = mantissa × 10^exponent. "0.05": the first zero changes nothing, the second
    // makes the exponent -1, the 5 makes the mantissa 5 and the exponent -2, giving 5 / 100.
    const auto take = [&](char c, bool fraction) {
        ++digits;
        if (c != '0') nonzero = true;
        if (significant == 0 && c == '0') {
            if (fraction) --exponent;
            return;
        }
        // Nineteen nines are still below 2^64, so the mantissa cannot overflow; a twentieth digit
        // could make it.
        if (significant < 19) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            ++significant;
            if (fraction) --exponent;
        } else {
            // A dropped zero loses nothing, so the exact path stays open. A dropped integer digit
            // still counts as a factor of ten; a dropped fraction digit does not.
            if (c != '0') truncated = true;
            if (!fraction) ++exponent;
        }
    };
    for (; i < body.size() && IsDigit(body[i]); ++i) take(body[i], false);
    if (i < body.size() && body[i] == '.') {
        for (++i; i < body.size() && IsDigit(body[i]); ++i) take(body[i], true);
    }
    // Refuses "", "-" and ".", while "5." and ".5" pass with one digit each.
    if (digits == 0) return DecimalStatus::NotANumber;
    if (i < body.size()) {
        if (form != DecimalForm::General || (body[i] != 'e' && body[i] != 'E')) return DecimalStatus::NotANumber;
        ++i;
        bool exponentNegative = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) exponentNegative = body[i++] == '-';
        // "1e" and "1e+" are refused whole, where strtod would stop before the 'e' and return 1.
        if (i == body.size()) return DecimalStatus::NotANumber;
        long long written = 0;
        for (; i < body.size(); ++i) {
            if (!IsDigit(body[i])) return DecimalStatus::NotANumber;
            // Stops growing at ten digits, so it cannot overflow, yet later characters are still
            // checked. The clamped value only rules out the exact path; the C library rereads the
            // text.
            if (written < 1'000'000'000) written = written * 10 + (body[i] - '0');
        }
        exponent += exponentNegative ? -written : written;
    }

    const T sign = negative ? T(-1) : T(1);
    // Settled before the exponent matters: "0e999" is zero, not out of range, and "-0" keeps its
    // sign.
    if (!nonzero) {
        out = sign * T(0);
        return DecimalStatus::Read;
    }
    // "1.5e3" arrives as 15 with exponent 2 and gives 15 × 100. Negative exponents divide, because
    // 0.1 and its powers have no exact binary form.
    if (!truncated && mantissa <= Exact<T>::MaxMantissa && exponent >= -Exact<T>::MaxPower &&
        exponent <= Exact<T>::MaxPower) {
        const T value = static_cast<T>(mantissa);
        const T scale = PowerOfTen<T>(static_cast<int>(exponent < 0 ? -exponent : exponent));
        out = sign * (exponent < 0 ? value / scale : value * scale);
        return DecimalStatus::Read;
    }

    const std::string copy(text);
    char* end = nullptr;
    const T value = ConvertInCLocale<T>(copy, &end);
    if (end != copy.c_str() + copy.size()) return DecimalStatus::NotANumber;
    if (std::isinf(value) || value == 0) return DecimalStatus::OutOfRange;  // past T's range, or every digit lost
    out = value;
    return DecimalStatus::Read;
}

template <typename T>
std::optional<T> ParseDecimal(std::string_view text, DecimalForm form) {
    T value{};
    if (ReadDecimal(text, value, form) != DecimalStatus::Read) return std::nullopt;
    return value;
}

// The template bodies live in this file, so these instantiations are what the header's extern
// declarations link to; another T would need its own lines in both places.
template DecimalStatus ReadDecimal<float>(std::string_view, float&, DecimalForm);
template DecimalStatus ReadDecimal<double>(std::string_view, double&, DecimalForm);
template std::optional<float> ParseDecimal<float>(std::string_view, DecimalForm);
template std::optional<double> ParseDecimal<double>(std::string_view, DecimalForm);

}  // namespace Korvath::Engine
