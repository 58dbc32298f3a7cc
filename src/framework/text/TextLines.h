// Cuts a text asset into lines for the line-based formats (tables, configs, term
// files): a leading UTF-8 byte-order mark is dropped, "\r\n" and "\n" both end a
// line, and each line keeps its 1-based number for error messages.
#pragma once

#include <string_view>
#include <vector>

namespace Korvath::Framework {

struct TextLine {
    int number;
    std::string_view text;
};

// The views point into text, which must outlive them.
[[nodiscard]] std::vector<TextLine> SplitLines(std::string_view text);
// Comment lines start with '#'; blank lines hold nothing but spaces and tabs.
[[nodiscard]] bool IsCommentOrBlank(std::string_view line);

}  // namespace Korvath::Framework
