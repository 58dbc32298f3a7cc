// Base of every data-table row. A table asset is text: lines starting with '#'
// are comments (the header line is one), blank lines are skipped, every other
// line is one row handed whole to ParseDataRow. The binary form hands each row's
// bytes. How a row reads its columns is the row type's own business.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Korvath::Framework {

// Filled by a row that fails to parse; the table adds its asset name and line.
struct DataRowParseError {
    int column = -1;        // the column that failed (text form: 0-based tab column)
    std::string text;       // the text (or a description of the bytes) that failed
    std::string message;    // what was wrong: "not an integer", "missing column", ...
};

class DataRowBase {
public:
    virtual ~DataRowBase() = default;
    [[nodiscard]] virtual int Id() const = 0;
    [[nodiscard]] virtual bool ParseDataRow(std::string_view line, DataRowParseError& error) = 0;
    [[nodiscard]] virtual bool ParseDataRow(std::span<const std::uint8_t> bytes, DataRowParseError& error) = 0;
};

}  // namespace Korvath::Framework
