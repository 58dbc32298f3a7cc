/*
 * Splits text into numbered views without copying, and tells lines that carry content from
 * comments and blanks.
 */
#include "framework/text/TextLines.h"

namespace Korvath::Framework {

std::vector<TextLine> SplitLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<TextLine> lines;
    int number = 1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back({number++, line});
        if (end == std::string_view::npos) break;
        // The text "a\n\nb\n" gives three lines, the second empty; the final newline adds none.
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool IsCommentOrBlank(std::string_view line) {
    // A '#' after leading spaces or tabs still marks a comment.
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

}  // namespace Korvath::Framework
