// Data rows made from table lines in a test, with the table-order view of them
// that the look-ups take. A line that does not parse fails the test.
#pragma once

#include "framework/datatable/DataRowBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath::Testing {

template <typename TRow>
struct ParsedRows {
    std::vector<std::unique_ptr<TRow>> rows;
    std::vector<const TRow*> view;
    void Add(const std::string& line) {
        auto row = std::make_unique<TRow>();
        Framework::DataRowParseError e;
        EXPECT_TRUE(row->ParseDataRow(std::string_view(line), e)) << line;
        view.push_back(row.get());
        rows.push_back(std::move(row));
    }
};

}  // namespace Korvath::Testing
