#include "game/data/SchoolParameters.h"

#include "game/data/DRPara.h"
#include "game/data/DataTableExtension.h"
#include "game/entry/GameEntry.h"

#include "engine/core/Log.h"

namespace Korvath::SchoolParameters {

namespace {

const DRPara* Row(std::string_view name) {
    const auto* table = GameEntry::DataTable().GetDataTable<DRPara>();
    const DRPara* row = table ? table->GetDataRow([name](const DRPara& p) { return p.Name() == name; }) : nullptr;
    if (row == nullptr) Engine::Log::Error("Para table has no row '{0}'.", name);
    return row;
}

template <typename T, typename Parse>
T Read(std::string_view name, T fallback, Parse parse) {
    const DRPara* row = Row(name);
    if (row == nullptr) return fallback;
    const auto value = parse(row->Value());
    if (!value) {
        Engine::Log::Error("Para '{0}' value '{1}' is not a number.", name, row->Value());
        return fallback;
    }
    return *value;
}

}  // namespace

float Float(std::string_view name, float fallback) { return Read(name, fallback, ColumnParse::Float); }
int Int(std::string_view name, int fallback) { return Read(name, fallback, ColumnParse::Int); }
double Double(std::string_view name, double fallback) { return Read(name, fallback, ColumnParse::Double); }

}  // namespace Korvath::SchoolParameters
