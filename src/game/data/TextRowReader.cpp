/*
 * Walks the columns of a split text row from left to right. Each typed read takes the next column
 * through Next, parses it, and assigns the caller's value only on success; otherwise the error
 * object given at construction is filled in. That object and the line's text must both outlive the
 * reader.
 */
#include "game/data/TextRowReader.h"

#include "game/data/DataTableExtension.h"

namespace Korvath {

TextRowReader::TextRowReader(std::string_view line, Framework::DataRowParseError& error)
    : m_Columns(DataTableExtension::SplitColumns(line)), m_Error(error) {}

bool TextRowReader::Next(std::string_view& column) {
    if (m_Next >= m_Columns.size()) {
        m_Error.column = static_cast<int>(m_Next);
        m_Error.text.clear();
        m_Error.message = "missing column";
        // The position moves on even when the column is missing, so that a Fail after this still
        // reports the missing column.
        ++m_Next;
        return false;
    }
    column = m_Columns[m_Next++];
    return true;
}

bool TextRowReader::Fail(std::string message, std::string_view text) {
    // Next has already stepped past the column, hence the - 1: after the id is read from column 1,
    // m_Next is 2 and the error says 1.
    m_Error.column = static_cast<int>(m_Next) - 1;
    m_Error.text = std::string(text);
    m_Error.message = std::move(message);
    return false;
}

bool TextRowReader::Int(int& value) {
    std::string_view c;
    if (!Next(c)) return false;
    const auto v = ColumnParse::Int(c);
    if (!v) return Fail("not an integer", c);
    value = *v;
    return true;
}

bool TextRowReader::Float(float& value) {
    std::string_view c;
    if (!Next(c)) return false;
    const auto v = ColumnParse::Float(c);
    if (!v) return Fail("not a number", c);
    value = *v;
    return true;
}

bool TextRowReader::Double(double& value) {
    std::string_view c;
    if (!Next(c)) return false;
    const auto v = ColumnParse::Double(c);
    if (!v) return Fail("not a number", c);
    value = *v;
    return true;
}

bool TextRowReader::Bool(bool& value) {
    std::string_view c;
    if (!Next(c)) return false;
    const auto v = ColumnParse::Bool(c);
    if (!v) return Fail("not True or False", c);
    value = *v;
    return true;
}

bool TextRowReader::String(std::string& value) {
    std::string_view c;
    if (!Next(c)) return false;
    // Copied, because the view points into the line and the row outlives it.
    value = std::string(c);
    return true;
}

bool TextRowReader::List(std::vector<std::string>& value) {
    std::string_view c;
    if (!Next(c)) return false;
    value = DataTableExtension::SplitList(c);
    return true;
}

}  // namespace Korvath
