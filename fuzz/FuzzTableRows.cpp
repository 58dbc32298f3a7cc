// Rows of every table type, as text (a whole table file) and as binary rows.
// The first byte picks the table, the second the form. Oracle: every row that
// reads writes binary bytes that read back to a row writing the same bytes.
#include "FuzzTables.h"

#include <cstdint>
#include <span>
#include <vector>

using namespace Korvath;

namespace {

template <typename TRow>
void CheckRoundTrip(const TRow& row, const char* table) {
    const std::vector<std::uint8_t> bytes = row.ToBytes();
    TRow again;
    Framework::DataRowParseError error;
    if (!again.ParseDataRow(std::span<const std::uint8_t>(bytes), error))
        Fuzz::Finding(std::string(table) + ": a written row does not read back: " + error.message);
    if (again.ToBytes() != bytes) Fuzz::Finding(std::string(table) + ": a row read back writes other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t index = data[0] % Fuzz::TableCount;
    const bool binary = (data[1] & 1) != 0;
    const std::span<const std::uint8_t> payload(data + 2, size - 2);
    Fuzz::VisitTable(index, [&](const auto& table) {
        using Row = typename std::decay_t<decltype(table)>::Row;
        if (binary) {
            Row row;
            Framework::DataRowParseError error;
            if (row.ParseDataRow(payload, error)) CheckRoundTrip(row, table.name);
            return;
        }
        Framework::DataTable<Row> rows("fuzz", table.name);
        std::string error;
        const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
        if (!rows.ParseText(text, table.name, error)) {
            if (error.empty()) Fuzz::Finding(std::string(table.name) + ": a refused table gives no reason");
            if (rows.Count() != 0) Fuzz::Finding(std::string(table.name) + ": a refused table kept rows");
            return;
        }
        for (const Row* row : rows.GetAllDataRows()) CheckRoundTrip(*row, table.name);
    });
    return 0;
}
