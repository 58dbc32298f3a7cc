/*
 * Checks how tab-separated text becomes typed rows and how tables are created, found and
 * destroyed. In the fixture a ReadData call is answered by the in-memory loader on the next
 * Frame(), which first lets the text be parsed into the table and then delivers the success or
 * failure event. DRTest supplies the row format and its errors, to which the table adds asset name
 * and line number. Two tests leave the managers out and parse text straight into a DataTable, to
 * look at error texts and at the revision.
 */
#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"

#include "../FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <charconv>

namespace Korvath::Framework {
namespace {

using Testing::EventRecorder;
using Testing::MemoryAssetLoader;

// A row of two columns after the skipped first one: id and an integer value.
class DRTest final : public DataRowBase {
public:
    int Id() const override { return m_Id; }
    int Value() const { return m_Value; }
    bool ParseDataRow(std::string_view line, DataRowParseError& error) override {
        std::vector<std::string_view> columns;
        // Splits on tabs and keeps empty columns. "\t3\t30" gives "", "3" and "30", which is why
        // the id is column 1 and not 0. The last column is pushed before the loop breaks, so a
        // line without tabs still yields one column.
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            columns.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        // The && stops at the first bad column, so the error always names the leftmost one.
        return Int(columns, 1, m_Id, error) && Int(columns, 2, m_Value, error);
    }
    bool ParseDataRow(std::span<const std::uint8_t>, DataRowParseError&) override { return false; }

private:
    // Fills either the output or the error. The column number it reports is the zero-based index
    // in the split line.
    static bool Int(const std::vector<std::string_view>& columns, int c, int& out, DataRowParseError& error) {
        if (c >= static_cast<int>(columns.size())) {
            error = {c, "", "missing column"};
            return false;
        }
        const auto s = columns[c];
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // from_chars stops quietly at the first character that is no digit, so the end is compared
        // too: "12x" parses as 12 but leaves "x" over and is refused. An empty column fails
        // through ec.
        if (ec != std::errc() || end != s.data() + s.size()) {
            error = {c, std::string(s), "not an integer"};
            return false;
        }
        return true;
    }
    int m_Id = 0;
    int m_Value = 0;
};

class DataTableManagerTest : public ::testing::Test {
protected:
    DataTableManagerTest() : tables(resources, events) {
        // The text mixes what a loader has to cope with: a byte order mark before the first
        // comment, both kinds of line ending, an empty line and one of spaces only. The ids are
        // out of order (3, 1, 2) so that file order and id order can be told apart.
        loader.files["Assets/Game/DataTables/Test.txt"] =
            "\xEF\xBB\xBF#\tTest table\r\n#\tId\tValue\r\n\r\n\t3\t30\r\n\t1\t10\r\n   \n\t2\t20\n";
        loader.files["Assets/Game/DataTables/Bad.txt"] = "#\tId\tValue\n\t1\t10\n\t2\tabc\n";
        tables.RegisterRowType<DRTest>("Korvath.DRTest");
    }
    // Resources go first, because their answers fire the events that the second call delivers in
    // the same frame.
    void Frame() {
        resources.Update();
        events.Update();
    }
    MemoryAssetLoader loader;
    ResourceManager resources{loader};
    EventManager events;
    DataTableManager tables;
};

TEST_F(DataTableManagerTest, LoadsRowsSkippingCommentsAndBlanksAndReportsWithUserData) {
    EventRecorder<LoadDataTableSuccessEventArgs> loaded(events);
    std::string assetName;
    loaded.onEvent = [&](const LoadDataTableSuccessEventArgs& e) { assetName = e.DataTableAssetName; };
    auto& table = tables.CreateDataTable<DRTest>();
    tables.ReadData(table, "Assets/Game/DataTables/Test.txt", 100, std::string("preload"));
    // ReadData has only queued the request, so the table is still empty here.
    EXPECT_EQ(table.Count(), 0);
    Frame();
    ASSERT_EQ(loaded.received.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(loaded.received[0]), "preload");
    EXPECT_EQ(assetName, "Assets/Game/DataTables/Test.txt");
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.GetDataRow(2)->Value(), 20);
    EXPECT_EQ(table.GetDataRow(9), nullptr);
    EXPECT_EQ(table.GetAllDataRows().front()->Id(), 3);  // file order
    // Rows are tried in file order with values 30, 10 and 20. Both 30 and 20 pass, and the first
    // of them belongs to id 3.
    EXPECT_EQ(table.GetDataRow([](const DRTest& r) { return r.Value() > 10; })->Id(), 3);
    EXPECT_EQ(table.GetDataRows([](const DRTest& r) { return r.Value() < 30; }).size(), 2u);
    EXPECT_EQ(table.MinIdDataRow()->Id(), 1);
    EXPECT_EQ(table.MaxIdDataRow()->Id(), 3);
    EXPECT_EQ(tables.GetDataTable<DRTest>(), &table);
}

TEST_F(DataTableManagerTest, ABadRowFailsTheLoadNamingAssetLineColumnAndTextAndKeepsTheRows) {
    EventRecorder<LoadDataTableFailureEventArgs> failed(events);
    std::vector<std::string> errors;
    failed.onEvent = [&](const LoadDataTableFailureEventArgs& e) { errors.push_back(e.ErrorMessage); };
    auto& table = tables.CreateDataTable<DRTest>();
    tables.ReadData(table, "Assets/Game/DataTables/Test.txt", 100);
    Frame();
    // The two requests carry different user data, 7 and 8, so each failure can be matched to its
    // own call.
    tables.ReadData(table, "Assets/Game/DataTables/Bad.txt", 100, 7);
    tables.ReadData(table, "Assets/Game/DataTables/Missing.txt", 100, 8);
    Frame();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Assets/Game/DataTables/Bad.txt: line 3, column 2 'abc': not an integer");
    EXPECT_EQ(std::any_cast<int>(failed.received[0]), 7);
    EXPECT_EQ(std::any_cast<int>(failed.received[1]), 8);
    EXPECT_EQ(table.Count(), 3);  // the good load stands
}

TEST(DataTable, DuplicateIdsAndMissingColumnsFail) {
    DataTable<DRTest> table("DRTest", "");
    std::string error;
    // Both lines parse well on their own; it is the table that refuses the second, and it blames
    // column 1, where the id stands.
    EXPECT_FALSE(table.ParseText("\t1\t1\n\t1\t2\n", "Dup.txt", error));
    EXPECT_EQ(error, "Dup.txt: line 2, column 1 '1': duplicate row id");
    EXPECT_FALSE(table.ParseText("#\n\t4\n", "Short.txt", error));
    EXPECT_EQ(error, "Short.txt: line 2, column 2 '': missing column");
}

TEST(DataTable, TheRevisionMovesWithEveryNewSetOfRowsAndNoTwoTablesShareOne) {
    DataTable<DRTest> table("DRTest", "");
    const DataTable<DRTest> other("DRTest", "");
    EXPECT_NE(table.Revision(), other.Revision());
    std::string error;
    // Revisions are only compared for equality, never for order or for a certain number, so the
    // test does not depend on how they are produced.
    const std::uint64_t empty = table.Revision();
    ASSERT_TRUE(table.ParseText("\t1\t1\n", "A.txt", error));
    const std::uint64_t loaded = table.Revision();
    EXPECT_NE(loaded, empty);
    EXPECT_FALSE(table.ParseText("\t1\t1\n\t1\t2\n", "Dup.txt", error));
    EXPECT_EQ(table.Revision(), loaded) << "a failed load keeps the rows";
    ASSERT_TRUE(table.ParseText("\t1\t1\n", "A.txt", error));
    EXPECT_NE(table.Revision(), loaded) << "the same text read again is a new set of rows";
    EXPECT_NE(table.Revision(), other.Revision());
}

TEST_F(DataTableManagerTest, TablesAreCreatedByRowTypeNameAndNamedTablesCoexist) {
    DataTableBase* plain = tables.CreateDataTable("Korvath.DRTest");
    DataTableBase* named = tables.CreateDataTable("Korvath.DRTest", "Extra");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(named, nullptr);
    // The same row type and name together are refused with null, while the unnamed table and
    // "Extra" exist side by side.
    EXPECT_EQ(tables.CreateDataTable("Korvath.DRTest", "Extra"), nullptr);
    EXPECT_EQ(tables.CreateDataTable("Korvath.DRNope"), nullptr);
    // A table made through the type name is found through the C++ type, so both ways lead to the
    // same entry.
    EXPECT_EQ(tables.GetDataTable<DRTest>("Extra"), named);
    EXPECT_EQ(named->Name(), "Extra");
    EXPECT_EQ(plain->RowTypeName(), "Korvath.DRTest");
    EXPECT_TRUE(tables.DestroyDataTable<DRTest>("Extra"));
    EXPECT_FALSE(tables.HasDataTable<DRTest>("Extra"));
}

}  // namespace
}  // namespace Korvath::Framework
