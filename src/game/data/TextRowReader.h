// Reads one text row column by column: column 0 is skipped, column 1 is the id.
// Every read names the column it failed on, so a bad table row can be reported
// by table, line and column; a read past the last column fails, never overreads.
#pragma once

#include "framework/datatable/DataRowBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvath {

class TextRowReader {
public:
    static constexpr bool IsBinary = false;
    static constexpr bool IsWriter = false;

    TextRowReader(std::string_view line, Framework::DataRowParseError& error);

    [[nodiscard]] bool Int(int& value);
    [[nodiscard]] bool Float(float& value);
    [[nodiscard]] bool Double(double& value);
    [[nodiscard]] bool Bool(bool& value);
    [[nodiscard]] bool String(std::string& value);
    [[nodiscard]] bool List(std::vector<std::string>& value);
    // Records a failure of the column read last and returns false.
    [[nodiscard]] bool Fail(std::string message, std::string_view text);

private:
    [[nodiscard]] bool Next(std::string_view& column);

    std::vector<std::string_view> m_Columns;
    std::size_t m_Next = 1;
    Framework::DataRowParseError& m_Error;
};

}  // namespace Korvath
