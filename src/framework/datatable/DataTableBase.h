// What the data-table manager knows of a table regardless of its row type. A
// table is filled all at once: ParseText reads every row into a fresh set and
// replaces the rows only when all of them parsed, so a failed load leaves the
// table as it was.
#pragma once

#include <atomic>
#include <cstdint>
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
    // Changes whenever the rows do, and no two tables ever made share one: a value
    // computed from rows can be kept beside the revisions of its tables.
    [[nodiscard]] std::uint64_t Revision() const { return m_Revision; }

    // The container format of DataRowBase.h. On failure error names the asset,
    // the line, the column and the text; the rows are unchanged.
    [[nodiscard]] virtual bool ParseText(std::string_view text, const std::string& assetName, std::string& error) = 0;

protected:
    void RowsChanged() { m_Revision = NextRevision(); }

private:
    static std::uint64_t NextRevision() {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }

    std::string m_RowTypeName;
    std::string m_Name;
    std::uint64_t m_Revision = NextRevision();
};

}  // namespace Korvath::Framework
