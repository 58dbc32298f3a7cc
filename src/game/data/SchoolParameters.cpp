/*
 * Looks up a parameter row by name and parses its text, falling back to the caller's value with a
 * logged error when either step fails. Nothing is cached: each call searches the table again, and
 * logs again if it fails.
 */
#include "game/data/SchoolParameters.h"

#include "game/data/DRPara.h"
#include "game/data/DataTableExtension.h"
#include "game/entry/GameEntry.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Korvath::SchoolParameters {

namespace {

// A missing table and a missing row end the same way, with one error and null. The row is not
// handed over to the caller, who must not delete it.
const DRPara* Row(std::string_view name) {
    const auto* table = GameEntry::DataTable().GetDataTable<DRPara>();
    const DRPara* row = table ? table->GetDataRow([name](const DRPara& p) { return p.Name() == name; }) : nullptr;
    if (row == nullptr) Engine::Log::Error("Para table has no row '{0}': its fallback is used.", name);
    return row;
}

void Unreadable(const DRPara& row, std::string_view what) {
    Engine::Log::Error("Para table row '{0}', column Value: '{1}' is not {2}; its fallback is used.", row.Name(), row.Value(), what);
}

// Row has already logged when it returns null, so only a failed parse is reported here.
template <typename T, typename Parse>
T Read(std::string_view name, T fallback, Parse parse, std::string_view what) {
    const DRPara* row = Row(name);
    if (row == nullptr) return fallback;
    const std::optional<T> value = parse(row->Value());
    if (!value) {
        Unreadable(*row, what);
        return fallback;
    }
    return *value;
}

}  // namespace

float Float(std::string_view name, float fallback) { return Read(name, fallback, ColumnParse::Float, "a number"); }
int Int(std::string_view name, int fallback) { return Read(name, fallback, ColumnParse::Int, "a whole number"); }
double Double(std::string_view name, double fallback) { return Read(name, fallback, ColumnParse::Double, "a number"); }

bool Detail::ReadNumbers(std::string_view name, std::span<double> numbers) {
    const DRPara* row = Row(name);
    if (row == nullptr) return false;
    const std::vector<std::string> pieces = DataTableExtension::SplitList(row->Value());
    std::vector<double> read;
    for (const std::string& piece : pieces)
        if (const std::optional<double> value = ColumnParse::Double(piece)) read.push_back(*value);
    // Both counts are needed. For two numbers, "0.8,x,0.1" yields two readable ones out of three
    // pieces, and the piece count is what refuses it; "0.8,x" is caught by the other test.
    if (pieces.size() != numbers.size() || read.size() != numbers.size()) {
        Unreadable(*row, std::to_string(numbers.size()) + (numbers.size() == 1 ? " number" : " numbers separated by commas"));
        return false;
    }
    // Written only once everything has parsed, because Numbers passes its fallback as this span
    // and a partial copy would mix the two.
    std::copy(read.begin(), read.end(), numbers.begin());
    return true;
}

}  // namespace Korvath::SchoolParameters
