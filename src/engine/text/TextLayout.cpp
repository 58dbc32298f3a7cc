#include "engine/text/TextLayout.h"

#include <linebreak.h>

#include <mutex>
#include <vector>

namespace Korvath::Engine {
namespace {

// Where the Unicode line-breaking rules allow a line to end: after index i of
// `opportunities` when it is LINEBREAK_ALLOWBREAK. The rules keep closing
// punctuation ("，", "。", "、", "！", "？", "」") with what comes before and opening
// punctuation with what follows, break between Chinese characters, and break
// Latin text after spaces and hyphens.
std::vector<char> Opportunities(std::string_view paragraph) {
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
    std::vector<char> breaks(paragraph.size());
    if (!paragraph.empty())
        set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(paragraph.data()), paragraph.size(), "zh", breaks.data());
    return breaks;
}

void TrimTrailingSpaces(std::string& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

}  // namespace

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
            // Greedy: add the pieces between break opportunities while they fit.
            // A piece wider than the whole line gets a line of its own rather
            // than being cut; spaces at a line's end are dropped.
            const std::vector<char> breaks = Opportunities(paragraph);
            std::string line;
            std::size_t pieceStart = 0;
            for (std::size_t i = 0; i < paragraph.size(); ++i) {
                if (i + 1 < paragraph.size() && breaks[i] != LINEBREAK_ALLOWBREAK) continue;
                const std::string_view piece = paragraph.substr(pieceStart, i + 1 - pieceStart);
                pieceStart = i + 1;
                std::string candidate = line + std::string(piece);
                TrimTrailingSpaces(candidate);
                if (!line.empty() && widthOf(candidate) > maxWidth) {
                    TrimTrailingSpaces(line);
                    lines.push_back(std::move(line));
                    line.clear();
                    const std::size_t text = piece.find_first_not_of(' ');
                    line = text == std::string_view::npos ? std::string() : std::string(piece.substr(text));
                } else {
                    line += piece;
                    if (line.find_first_not_of(' ') == std::string::npos) line.clear();
                }
            }
            TrimTrailingSpaces(line);
            lines.push_back(std::move(line));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace Korvath::Engine
