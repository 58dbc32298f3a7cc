/*
 * Decodes UTF-8 and splits text into lines against a width function supplied by the caller.
 * BreakLines cuts each paragraph into tokens with NextCodePoint and adds them to the line until
 * the next one would not fit.
 */
#include "engine/text/TextLayout.h"

namespace Korvath::Engine {

// Needs i < s.size(). It moves i forward by at least one byte even on bad input, so loops over it
// end.
char32_t TextLayout::NextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
        ++i;
        return U'\uFFFD';
    }
    // The mask keeps the lead byte's payload bits: E4 B8 AD starts with 4 and becomes 0x4E2D.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        // Stops on the offending byte without consuming it, so it is read again as a possible
        // start.
        if ((byte(i + k) & 0xC0) != 0x80) {
            i += k;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

std::vector<std::string> TextLayout::BreakLines(std::string_view utf8, float maxWidth, const WidthOf& widthOf) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = utf8.find('\n', start);
        const std::string_view paragraph = utf8.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (maxWidth <= 0) {
            lines.emplace_back(paragraph);
        } else {
            // Tokens: a run of spaces, a word, or a single wide character.
            std::string line;
            std::size_t i = 0;
            while (i < paragraph.size()) {
                const std::size_t tokenStart = i;
                std::size_t probe = i;
                const char32_t first = NextCodePoint(paragraph, probe);
                i = probe;
                if (!IsWide(first)) {
                    const bool space = first == U' ';
                    while (i < paragraph.size()) {
                        std::size_t next = i;
                        const char32_t cp = NextCodePoint(paragraph, next);
                        if (IsWide(cp) || (cp == U' ') != space) break;
                        i = next;
                    }
                }
                const std::string_view token = paragraph.substr(tokenStart, i - tokenStart);
                const bool isSpace = token.front() == ' ';
                // Spaces at the start of a line are dropped, including a paragraph's indentation.
                if (line.empty() && isSpace) continue;
                // Only a non-space token can force a break. With unit-wide characters and width 5,
                // "ab cd ef" gives "ab cd" and "ef".
                if (!line.empty() && !isSpace && widthOf(line + std::string(token)) > maxWidth) {
                    while (!line.empty() && line.back() == ' ') line.pop_back();
                    lines.push_back(std::move(line));
                    line.clear();
                }
                line += token;
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(std::move(line));
        }
        if (nl == std::string_view::npos) break;
        // Text ending in '\n' yields a final empty line, and empty text yields one empty line.
        start = nl + 1;
    }
    return lines;
}

}  // namespace Korvath::Engine
