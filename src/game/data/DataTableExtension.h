// The rules every table follows: how a text row is cut into columns, how a table
// name picks its row type, loading a table by name, and the shared column parsers.
#pragma once

#include "engine/core/Math.h"
#include "framework/datatable/DataTableManager.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath {

struct DataTableName {
    std::string rowTypeName;  // "Korvath.DR" + the part before '_'
    std::string tableName;    // the part after '_', or empty
};

class DataTableExtension {
public:
    static constexpr char DataSplitSeparators = '\t';
    static constexpr char DataTrimSeparators = '"';

    // Splits at every tab and trims surrounding double quotes from each column.
    [[nodiscard]] static std::vector<std::string_view> SplitColumns(std::string_view line);
    // Splits a list column at ','; the pieces are not trimmed. "" gives one empty piece.
    [[nodiscard]] static std::vector<std::string> SplitList(std::string_view text);
    // "x,y,z" as three floats; nothing when there are not exactly three numbers.
    [[nodiscard]] static std::optional<Engine::Vector3> ParseVector3(std::string_view text);
    // Nothing for an empty name or one with more than one '_'.
    [[nodiscard]] static std::optional<DataTableName> ParseDataTableName(std::string_view dataTableName);

    // Creates the table of the row type the name picks (see RegisterDataRowTypes)
    // and reads the asset into it; the answer is the manager's load success or
    // failure event carrying userData. A name that picks no row type, or a table
    // that exists already, is logged as a warning and nothing is loaded.
    static void LoadDataTable(Framework::DataTableManager& dataTable, std::string_view dataTableName,
                              const std::string& dataTableAssetName, std::any userData);
};

// Number and flag parsers with the leniency of the platform's own: surrounding
// spaces and a leading '+' are accepted, anything else that is not the number fails.
namespace ColumnParse {
[[nodiscard]] std::optional<int> Int(std::string_view text);
[[nodiscard]] std::optional<float> Float(std::string_view text);
[[nodiscard]] std::optional<double> Double(std::string_view text);
[[nodiscard]] std::optional<bool> Bool(std::string_view text);
}  // namespace ColumnParse

}  // namespace Korvath
