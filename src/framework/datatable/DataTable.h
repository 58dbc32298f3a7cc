// The rows of one table of one row type, in file order, looked up by id or by a
// condition. Row ids are unique: a second row with an id fails the load.
#pragma once

#include "framework/datatable/DataRowBase.h"
#include "framework/datatable/DataTableBase.h"
#include "framework/text/TextLines.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Korvath::Framework {

// Owns the parsed rows of one type and answers lookups by id, by condition or by lowest and
// highest id. ParseText builds a new row list and id index on the side, then swaps both in and
// calls RowsChanged to give the table a new revision. m_Rows owns the rows and keeps their order,
// while m_ById holds plain pointers to the same objects, so the two must always be replaced
// together. Row pointers handed out earlier are invalid after a successful ParseText.
template <typename TRow>
class DataTable final : public DataTableBase {
    static_assert(std::is_base_of_v<DataRowBase, TRow>);

public:
    using DataTableBase::DataTableBase;
    using Condition = std::function<bool(const TRow&)>;

    [[nodiscard]] int Count() const override { return static_cast<int>(m_Rows.size()); }
    [[nodiscard]] bool HasDataRow(int id) const { return m_ById.contains(id); }
    [[nodiscard]] const TRow* GetDataRow(int id) const {
        const auto it = m_ById.find(id);
        return it == m_ById.end() ? nullptr : it->second;
    }
    // Scans in file order and returns the first match, or nullptr when no row meets the condition.
    [[nodiscard]] const TRow* GetDataRow(const Condition& condition) const {
        for (auto& r : m_Rows)
            if (condition(*r)) return r.get();
        return nullptr;
    }
    [[nodiscard]] std::vector<const TRow*> GetDataRows(const Condition& condition) const {
        std::vector<const TRow*> result;
        for (auto& r : m_Rows)
            if (condition(*r)) result.push_back(r.get());
        return result;
    }
    [[nodiscard]] std::vector<const TRow*> GetAllDataRows() const {
        std::vector<const TRow*> result;
        for (auto& r : m_Rows) result.push_back(r.get());
        return result;
    }
    [[nodiscard]] const TRow* MinIdDataRow() const { return Extreme(std::less<>{}); }
    [[nodiscard]] const TRow* MaxIdDataRow() const { return Extreme(std::greater<>{}); }

    [[nodiscard]] bool ParseText(std::string_view text, const std::string& assetName, std::string& error) override {
        std::vector<std::unique_ptr<TRow>> rows;
        std::unordered_map<int, const TRow*> byId;
        for (const TextLine& line : SplitLines(text)) {
            if (IsCommentOrBlank(line.text)) continue;
            auto row = std::make_unique<TRow>();
            DataRowParseError e;
            if (!row->ParseDataRow(line.text, e)) {
                error = fmt::format("{}: line {}, column {} '{}': {}", assetName, line.number, e.column, e.text,
                                    e.message.empty() ? "can not parse" : e.message);
                return false;
            }
            // The id is known only after the row has parsed. The index may keep row.get() because
            // moving the unique_ptr into the vector, or the vector growing, leaves the row object
            // where it is.
            if (!byId.emplace(row->Id(), row.get()).second) {
                error = fmt::format("{}: line {}, column 1 '{}': duplicate row id", assetName, line.number, row->Id());
                return false;
            }
            rows.push_back(std::move(row));
        }
        // This assignment destroys the old rows, so m_ById points at freed rows until the next
        // line replaces it; nothing may look up an id in between.
        m_Rows = std::move(rows);
        m_ById = std::move(byId);
        RowsChanged();
        return true;
    }

private:
    // Keeps the row whose id wins against the best so far. With ids 7, 3, 9, std::less goes from 7
    // to 3 and stays, while std::greater keeps 7 and then takes 9. An empty table gives nullptr.
    template <typename Compare>
    [[nodiscard]] const TRow* Extreme(Compare better) const {
        const TRow* best = nullptr;
        for (auto& r : m_Rows)
            if (best == nullptr || better(r->Id(), best->Id())) best = r.get();
        return best;
    }

    std::vector<std::unique_ptr<TRow>> m_Rows;
    std::unordered_map<int, const TRow*> m_ById;
};

}  // namespace Korvath::Framework
