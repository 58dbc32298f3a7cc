/*
 * Converts a tower's floors between a list of structs and text with ';' between floors and ','
 * within one. Parsing is all or nothing: the first bad floor ends it and no partial list is
 * returned.
 */
#include "game/data/TowerLevelInfo.h"

#include "game/data/DataTableExtension.h"
#include "game/data/RowColumns.h"

namespace Korvath {

std::optional<std::vector<TowerLevelInfo>> ParseTowerLevels(std::string_view text, std::string& problem) {
    std::vector<TowerLevelInfo> floors;
    std::size_t start = 0;
    for (;;) {
        const std::size_t semicolon = text.find(';', start);
        const std::string_view entry =
            text.substr(start, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - start);
        const auto pieces = DataTableExtension::SplitList(entry);
        const auto height = pieces.size() == 2 ? ColumnParse::Float(pieces[0]) : std::nullopt;
        const auto count = pieces.size() == 2 ? ColumnParse::Int(pieces[1]) : std::nullopt;
        // An empty entry splits into one piece and fails here, so empty text and a trailing ';'
        // are both errors. For "2.5,1;3" the message names floor 2, as one floor is already
        // stored.
        if (!height || !count) {
            problem = "floor " + std::to_string(floors.size() + 1) + " is not height,count";
            return std::nullopt;
        }
        floors.push_back({*height, *count});
        if (semicolon == std::string_view::npos) break;
        start = semicolon + 1;
    }
    return floors;
}

std::string FormatTowerLevels(const std::vector<TowerLevelInfo>& floors) {
    std::string text;
    for (std::size_t i = 0; i < floors.size(); ++i) {
        // The separator goes before each floor but the first, since a trailing one would not parse
        // again.
        if (i > 0) text += ';';
        text += RowColumns::RoundTrip(floors[i].Height) + "," + std::to_string(floors[i].Count);
    }
    return text;
}

}  // namespace Korvath
