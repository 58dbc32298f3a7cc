/*
 * Loads whole tables through the resource, event and table managers, with a loader that serves
 * text from a map in memory. LoadDataTable only starts a load; the test then calls Answer, which
 * completes the pending requests and delivers the resulting events. Subscriptions made in SetUp
 * turn these events into strings in answers, and a log listener collects warnings, so the tests
 * compare plain text.
 */
#include "engine/core/Log.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "game/data/DRPara.h"
#include "game/data/DataRowTypes.h"
#include "game/data/DataTableExtension.h"

#include <gtest/gtest.h>

#include <map>

using namespace Korvath;

namespace {

// Queues requests and answers them in Update, so a load is still open when LoadAsset returns. The
// file is looked up on answering, and a name absent from files gets the failure callback.
class TextLoader final : public Framework::AssetLoader {
public:
    std::map<std::string, std::string> files;
    void LoadAsset(const std::string& name, int, Framework::LoadAssetCallbacks callbacks, std::any userData) override {
        m_Pending.push_back({name, std::move(callbacks), std::move(userData)});
    }
    void UnloadUnusedAssets() override {}
    void Update() override {
        // The batch is taken out before any callback runs: a callback that asks for another asset
        // then adds to the emptied queue, not to the vector being walked. The clear is needed
        // because a moved-from vector has no guaranteed content.
        auto batch = std::move(m_Pending);
        m_Pending.clear();
        for (auto& [name, callbacks, data] : batch) {
            const auto it = files.find(name);
            if (it == files.end()) callbacks.failure(name, "no such file", data);
            else callbacks.success(name, Framework::TextAsset(std::make_shared<const std::string>(it->second)), 0, data);
        }
    }

private:
    struct Request {
        std::string name;
        Framework::LoadAssetCallbacks callbacks;
        std::any userData;
    };
    std::vector<Request> m_Pending;
};

// Members are built in this order and destroyed in reverse, so the loader must precede the
// managers that are given it, and events must precede the subscriptions.
struct LoadDataTableTest : ::testing::Test {
    TextLoader loader;
    Framework::ResourceManager resources{loader};
    Framework::EventManager events;
    Framework::DataTableManager tables{resources, events};
    std::vector<std::string> warnings, answers;
    Framework::EventSubscription succeeded, failed;
    int listener = 0;

    void SetUp() override {
        // Must come before any load, since LoadDataTable finds the row type by its class name.
        RegisterDataRowTypes(tables);
        Engine::Log::SetConsoleEnabled(false);
        listener = Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        succeeded = events.Subscribe<Framework::LoadDataTableSuccessEventArgs>([this](const Framework::LoadDataTableSuccessEventArgs& s) {
            // The cast throws unless the user data holds exactly a std::string, which is why the
            // tests pass std::string("a") and not a bare literal.
            answers.push_back("ok " + s.DataTableAssetName + " " + std::any_cast<std::string>(s.UserData));
        });
        failed = events.Subscribe<Framework::LoadDataTableFailureEventArgs>([this](const Framework::LoadDataTableFailureEventArgs& e) {
            answers.push_back("failed " + e.ErrorMessage);
        });
    }
    void TearDown() override {
        // The listener captures this fixture and must be gone before it is destroyed; the console
        // switch outlives the test, so it is turned back on.
        Engine::Log::RemoveListener(listener);
        Engine::Log::SetConsoleEnabled(true);
    }
    void Answer() {
        // The loader goes first, so that events queued by its callbacks are delivered in the same
        // call.
        loader.Update();
        events.Update();
    }
};

}  // namespace

TEST_F(LoadDataTableTest, TheNamePicksTheRowTypeAndTheSuffixNamesAFurtherTable) {
    loader.files["Para.txt"] = "# Comment\tId\tName\tValue\n\t1\tMax_Queue\t6\n";
    loader.files["ParaEvent.txt"] = "\t7\tWaitTime\t\"2.5\"\n";
    DataTableExtension::LoadDataTable(tables, "Para", "Para.txt", std::string("a"));
    DataTableExtension::LoadDataTable(tables, "Para_Event", "ParaEvent.txt", std::string("b"));
    Answer();
    EXPECT_EQ(answers, (std::vector<std::string>{"ok Para.txt a", "ok ParaEvent.txt b"}));
    ASSERT_NE(tables.GetDataTable<DRPara>(), nullptr);
    EXPECT_EQ(tables.GetDataTable<DRPara>()->GetDataRow(1)->Value(), "6");
    // Both tables share the row type DRPara and exist side by side; only the name given after the
    // underscore tells them apart.
    ASSERT_NE(tables.GetDataTable<DRPara>("Event"), nullptr);
    EXPECT_EQ(tables.GetDataTable<DRPara>("Event")->GetDataRow(7)->Value(), "2.5");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LoadDataTableTest, BadNamesAndUnknownRowTypesAreWarnedAndLoadNothing) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "Data table name is invalid."},
        {"Para_A_B", "Data table name is invalid."},
        {"Nope", "Can not get data row type with class name 'Korvath.DRNope'."},
    };
    for (const auto& [name, warning] : cases) {
        warnings.clear();
        DataTableExtension::LoadDataTable(tables, name, "X.txt", std::string("x"));
        EXPECT_EQ(warnings, std::vector<std::string>{warning}) << name;
    }
    // X.txt is not among the loader's files, so a request that had slipped through would now add a
    // "failed" answer. Empty answers therefore show that nothing was requested.
    Answer();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(tables.Count(), 0);
}

TEST_F(LoadDataTableTest, AMalformedRowFailsTheLoadNamingFileLineColumnAndText) {
    loader.files["Para.txt"] = "# Comment\tId\tName\tValue\n\t1\tMax_Queue\t6\n\tx\tWaitTime\t2\n";
    DataTableExtension::LoadDataTable(tables, "Para", "Para.txt", std::string("a"));
    Answer();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].find("failed Para.txt: line 3, column 1 'x'"), std::string::npos) << answers[0];
    EXPECT_EQ(tables.GetDataTable<DRPara>()->Count(), 0) << "nothing of a failed table is kept";
}
