/*
 * Cuts table text into columns and list pieces, turns pieces into numbers, flags and vectors, and
 * loads a table from its name. The parsers report bad text by returning nothing, and the caller
 * decides what that means. Loading goes through the name, the row type and the creation of the
 * table in turn, and reads the asset only when all three succeed.
 */
#include "game/data/DataTableExtension.h"

#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"
#include "game/entry/Constant.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Korvath {
namespace {

// The casts to unsigned char matter: std::isspace is undefined for negative char values, which
// bytes of non-ASCII text can be.
std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // std::from_chars takes no leading plus, so "+5" is cut to "5". The plus stays in "+-5", which
    // would otherwise read as -5, and a lone "+" is left as it is.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    const std::string_view s = TrimSpaces(text);
    if (s.empty()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        const std::optional<T> value = Engine::ParseDecimal<T>(s);
        // Infinity and NaN are refused, so a caller that gets a value can count on it being
        // finite.
        if (!value || !std::isfinite(*value)) return std::nullopt;
        return value;
    } else {
        T value{};
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // The whole text must be used up: "12a" and "1.5" both stop early and give nothing as an
        // int. A number too large for the type fails through ec.
        if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
        return value;
    }
}

}  // namespace

std::vector<std::string_view> DataTableExtension::SplitColumns(std::string_view line) {
    // A line from a file with CRLF endings still carries the '\r'. Left in place, it would stick
    // to the last column and keep a closing quote there from being trimmed.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> columns;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find(DataSplitSeparators, start);
        std::string_view column = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        while (!column.empty() && column.front() == DataTrimSeparators) column.remove_prefix(1);
        while (!column.empty() && column.back() == DataTrimSeparators) column.remove_suffix(1);
        // Empty columns are kept, so two tabs in a row do not shift the columns after them, and an
        // empty line gives one empty column. The views point into the caller's text, which must
        // outlive them.
        columns.push_back(column);
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return columns;
}

std::vector<std::string> DataTableExtension::SplitList(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        pieces.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return pieces;
}

std::optional<Engine::Vector3> DataTableExtension::ParseVector3(std::string_view text) {
    const auto pieces = SplitList(text);
    if (pieces.size() != 3) return std::nullopt;
    // Each number may have spaces around it, as in "1, 2, 3", because the float parser trims its
    // own piece.
    const auto x = ColumnParse::Float(pieces[0]), y = ColumnParse::Float(pieces[1]), z = ColumnParse::Float(pieces[2]);
    if (!x || !y || !z) return std::nullopt;
    return Engine::Vector3{*x, *y, *z};
}

// "Tower_Easy" gives the row type "Korvath.DRTower" and the table name "Easy"; plain "Tower" gives
// the same row type and an empty table name.
std::optional<DataTableName> DataTableExtension::ParseDataTableName(std::string_view dataTableName) {
    if (dataTableName.empty()) return std::nullopt;
    if (std::count(dataTableName.begin(), dataTableName.end(), '_') > 1) return std::nullopt;
    const std::size_t underscore = dataTableName.find('_');
    DataTableName result;
    result.rowTypeName = "Korvath.DR" + std::string(dataTableName.substr(0, underscore));
    if (underscore != std::string_view::npos) result.tableName = std::string(dataTableName.substr(underscore + 1));
    return result;
}

void DataTableExtension::LoadDataTable(Framework::DataTableManager& dataTable, std::string_view dataTableName,
                                       const std::string& dataTableAssetName, std::any userData) {
    const auto name = ParseDataTableName(dataTableName);
    if (!name) {
        Engine::Log::Warning("Data table name is invalid.");
        return;
    }
    // Asked before creation, so an unknown row type ends here with its own warning.
    if (!dataTable.HasRowType(name->rowTypeName)) {
        Engine::Log::Warning("Can not get data row type with class name '{0}'.", name->rowTypeName);
        return;
    }
    Framework::DataTableBase* table = dataTable.CreateDataTable(name->rowTypeName, name->tableName);
    if (table == nullptr) {
        Engine::Log::Warning("Data table '{0}' exists already; '{1}' is not loaded again.", dataTableName, dataTableAssetName);
        return;
    }
    dataTable.ReadData(*table, dataTableAssetName, Constant::AssetPriority::DataTableAsset, std::move(userData));
}

namespace ColumnParse {
std::optional<int> Int(std::string_view text) { return ParseNumber<int>(text); }
std::optional<float> Float(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> Double(std::string_view text) { return ParseNumber<double>(text); }
std::optional<bool> Bool(std::string_view text) {
    const std::string_view s = TrimSpaces(text);
    // Only the column's letters are lowered, so the word passed in must already be lower case.
    // "TRUE" matches; "1" and "0" are not flags and give nothing.
    auto equals = [&](std::string_view word) {
        return s.size() == word.size() && std::equal(s.begin(), s.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
}
}  // namespace ColumnParse

}  // namespace Korvath
