// Line breaking shared by every TextRenderer, so measuring and drawing agree:
// '\n' always breaks; with a width, lines break greedily where the Unicode
// line-breaking rules allow (libunibreak): between words and between Chinese
// characters, never before closing punctuation such as "，" or "。" nor after an
// opening one. A piece wider than the whole line gets a line of its own rather
// than being cut.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath::Engine {

class TextLayout {
public:
    using WidthOf = std::function<float(std::string_view)>;
    // maxWidth <= 0: break at '\n' only.
    [[nodiscard]] static std::vector<std::string> BreakLines(std::string_view utf8, float maxWidth, const WidthOf& widthOf);
    // Decodes one code point at i and advances i; malformed bytes read as U+FFFD.
    [[nodiscard]] static char32_t NextCodePoint(std::string_view utf8, std::size_t& i);
    [[nodiscard]] static bool IsWide(char32_t cp) { return cp >= 0x2E80; }
};

}  // namespace Korvath::Engine
