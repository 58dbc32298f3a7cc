// What a line-based asset (a config or a term file) holds, worked out apart
// from its reader, for the oracles of the two fuzz targets over them.
#pragma once

#include "framework/text/TextLines.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath::Fuzz {

// The first tab-separated column and the rest of every line that is not a comment or blank.
struct Entry {
    std::string name;
    std::string rest;
};

inline std::vector<Entry> Entries(std::string_view text) {
    std::vector<Entry> entries;
    for (const Framework::TextLine& line : Framework::SplitLines(text)) {
        if (Framework::IsCommentOrBlank(line.text)) continue;
        const std::size_t tab = line.text.find('\t');
        entries.push_back({std::string(line.text.substr(0, tab)),
                           tab == std::string_view::npos ? std::string() : std::string(line.text.substr(tab + 1))});
    }
    return entries;
}

[[noreturn]] inline void LineFinding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

}  // namespace Korvath::Fuzz
