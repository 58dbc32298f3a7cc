// What the data-table manager knows of a table regardless of its row type. A
// table is filled all at once: ParseText reads every row into a fresh set and
// replaces the rows only when all of them parsed, so a failed load leaves the
// table as it was.
#pragma once

#include <string>
#include <string_view>

namespace Korvath::Framework {

class DataTableBase {
public:
    DataTableBase(std::string rowTypeName, std::string name) : m_RowTypeName(std::move(rowTypeName)), m_Name(std::move(name)) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    [[nodiscard]] const std::string& RowTypeName() const { return m_RowTypeName; }
    [[nodiscard]] const std::string& Name() const { return m_Name; }
    [[nodiscard]] virtual int Count() const = 0;

    // The container format of DataRowBase.h. On failure error names the asset,
    // the line, the column and the text; the rows are unchanged.
    [[nodiscard]] virtual bool ParseText(std::string_view text, const std::string& assetName, std::string& error) = 0;

private:
    std::string m_RowTypeName;
    std::string m_Name;
};

}  // namespace Korvath::Framework
