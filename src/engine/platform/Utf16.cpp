/*
 * Converts text between UTF-8 and UTF-16, each way by repairing a copy first, because utfcpp's
 * checked converters throw on malformed input.
 */
#include "engine/platform/Utf16.h"

#include <utf8.h>

#include <iterator>

namespace Korvath::Engine {
namespace {

constexpr char16_t Replacement = 0xFFFD;

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    std::u16string out;
    // Enough without regrowth: UTF-16 never needs more units than UTF-8 has bytes.
    out.reserve(valid.size());
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    // The library refuses a lone surrogate; a text from Java may hold one.
    std::u16string paired(text);
    for (std::size_t i = 0; i < paired.size(); ++i) {
        // The extra step passes over a pair's low half, which would otherwise count as lone: D83D
        // D83D DE00 becomes FFFD D83D DE00.
        if (IsHigh(paired[i]) && i + 1 < paired.size() && IsLow(paired[i + 1])) ++i;
        else if (IsHigh(paired[i]) || IsLow(paired[i])) paired[i] = Replacement;
    }
    std::string out;
    // Only a starting size, as one unit can take three bytes.
    out.reserve(paired.size());
    utf8::utf16to8(paired.begin(), paired.end(), std::back_inserter(out));
    return out;
}

}  // namespace Korvath::Engine
