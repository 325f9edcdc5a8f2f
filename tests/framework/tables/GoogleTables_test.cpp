/*
 * Runs whole table loads against a local sheet server or a folder of CSV files, and checks what
 * reaches the assets and the callback. The fixture configures three tables with one key-collecting
 * asset each; a test chooses the source, starts the load and pumps frames until the state leaves
 * Loading. It then compares the state, the callback count, the collected keys and the log. Sheets
 * have to be set before the server starts, and the source before the load. The last tests need no
 * load: they look up keys and build or open addresses.
 */
#include "framework/tables/GoogleTables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "framework/tables/Table_Extensions.h"
#include "tests/common/EngineTest.h"
#include "tests/framework/tables/SheetServer.h"

namespace Fenn {
namespace {

using testing::SheetServer;

// A data asset that keeps the first column of its table's data rows.
class KeyList : public LoadableFromTable {
public:
    KeyList(std::string name, std::string table)
        : LoadableFromTable(std::move(name)), table_(std::move(table)) {}

    std::vector<std::string> keys;
    // Counts attempts, not successes: it goes up before the table lookup, so a loader whose table
    // is missing has still been counted.
    int loads = 0;

    void LoadData(const TableMap& allTables) override {
        ++loads;
        const Table& table = FindTable(allTables, table_);
        // Cleared first, so a repeated load replaces the keys instead of appending to them.
        keys.clear();
        // Row 0 holds the titles, so reading starts at 1: "number,amount", "1,0-6", "2,0-7" gives
        // the keys "1" and "2".
        for (int row = 1; row < table.rows(); ++row) keys.push_back(table.Get(row, Column::A));
    }
    Json ToJson() const override { return Json{{"keys", keys}}; }
    bool FromJson(const Json&, std::string&) override { return true; }

private:
    std::string table_;
};

class GoogleTablesTest : public engine::testing::EngineTest {
protected:
    // Both lists must be filled before Initialize. The assets are made in table order, so
    // loadables[0] belongs to Levels, loadables[1] to Zombie and loadables[2] to Probabilities;
    // the tests rely on these indexes.
    void SetUp() override {
        EngineTest::SetUp();
        tables = engine::GameObject::Create("GoogleTables")->AddComponent<GoogleTables>();
        tables->_tables = {Table("Levels", "levels-doc", "0"), Table("Zombie", "zombie-doc", "11"),
                           Table("Probabilities", "odds-doc", "22")};
        for (const Table& table : tables->_tables) {
            loadables.push_back(std::make_shared<KeyList>(table.key() + "_asset", table.key()));
            tables->_loadables.push_back(loadables.back());
        }
        tables->Initialize();
    }

    // The ids match the documents configured in SetUp. A later Serve with the same id replaces the
    // sheet, which is how the failure tests swap in a bad one.
    void ServeAll(SheetServer& server) {
        server.Serve("levels-doc", {"number,amount\n1,0-6\n2,0-7"});
        server.Serve("zombie-doc", {"key,hp\n0,30\n1,70\n2,160"});
        server.Serve("odds-doc", {"row,tier1\n1,100"});
    }

    // Frames with real time between them, so the downloads' workers can finish.
    bool LoadEnds(double seconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (tables->state() == GoogleTables::LoadState::Loading &&
               std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return tables->state() != GoogleTables::LoadState::Loading;
    }

    // Checks the counter as well as the keys, because a loader that ran over a table without data
    // rows would also leave the keys empty.
    bool NothingFilled() const {
        for (const auto& loadable : loadables) {
            if (loadable->loads != 0 || !loadable->keys.empty()) return false;
        }
        return true;
    }

    GoogleTables* tables = nullptr;
    std::vector<std::shared_ptr<KeyList>> loadables;
    // Counts callback calls; each test's lambda decides what a call adds.
    int successCalls = 0;
};

TEST_F(GoogleTablesTest, DownloadsEveryTableThenFillsTheAssetsAndReportsSuccess) {
    SheetServer server;
    ServeAll(server);
    Table::SetServiceAddress(server.Start());
    engine::LogCapture log;

    // A success adds 1 and a failure 100, so the total of 1 checked below can only mean one call,
    // with success.
    GoogleTables::LoadData([this](bool success) { successCalls += success ? 1 : 100; });
    ASSERT_TRUE(LoadEnds());

    EXPECT_EQ(tables->state(), GoogleTables::LoadState::Succeeded);
    EXPECT_EQ(successCalls, 1);
    EXPECT_EQ(loadables[0]->keys, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(loadables[1]->keys, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(loadables[2]->keys, (std::vector<std::string>{"1"}));
    EXPECT_EQ(tables->tables.size(), 3u);
    // Row 3 is the third data row, "2,160", and column B its hp.
    EXPECT_EQ(tables->tables.at("Zombie")->Get(3, Column::B), "160");
    EXPECT_TRUE(log.Contains("Fenn-Table: Success: Probabilities"));
    EXPECT_TRUE(log.Texts(engine::LogType::Error).empty());
    // Completing again would run the boot's listeners twice.
    EXPECT_TRUE(log.Texts(engine::LogType::Warning).empty());
}

// One way for the Zombie download to fail. The name becomes the end of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct FailureCase {
    const char* name;
    SheetServer::Sheet zombieSheet;
};

class GoogleTablesFailure : public GoogleTablesTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GoogleTablesFailure, OneFailingTableFillsNothingAndCallsNothing) {
    // Shorter than the 1.0 delay of the TimedOut case, so the request gives up while the server is
    // still waiting to answer.
    Table::SetRequestTimeout(0.3);
    SheetServer server;
    ServeAll(server);
    // Replaces the good Zombie sheet from ServeAll; it has to come before Start, since the
    // server's threads read the sheets.
    server.Serve("zombie-doc", GetParam().zombieSheet);
    Table::SetServiceAddress(server.Start());
    engine::LogCapture log;

    // Ignores the flag, so a call reporting failure would be counted too.
    GoogleTables::LoadData([this](bool) { ++successCalls; });
    ASSERT_TRUE(LoadEnds());

    EXPECT_EQ(tables->state(), GoogleTables::LoadState::Failed);
    EXPECT_EQ(successCalls, 0);
    EXPECT_TRUE(NothingFilled());
    EXPECT_EQ(tables->FailedTables(), std::vector<std::string>{"Zombie"});
    EXPECT_TRUE(log.Contains("Table data error!"));
    // The text is taken from the table itself, and the count of 1 rules out the same error being
    // logged twice.
    EXPECT_EQ(log.Count("Table error: Zombie: " + tables->_tables[1].errorText), 1);
    EXPECT_FALSE(tables->_tables[1].errorText.empty());
    // Levels arrived intact and still filled no asset: assets are filled only when every table is
    // good.
    EXPECT_TRUE(tables->_tables[0].dataAccepted && !tables->_tables[0].error);
}

// The sheet's values are body, status and delay in seconds. The TimedOut body is a valid table
// with status 200, so only the delay can make that case fail.
INSTANTIATE_TEST_SUITE_P(GoogleTables, GoogleTablesFailure,
                         ::testing::Values(FailureCase{"ServerError", {"oops", 500, 0.0}},
                                           FailureCase{"NotFound", {"", 404, 0.0}},
                                           FailureCase{"TimedOut", {"key,hp\n0,30", 200, 1.0}}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GoogleTablesTest, ReadsKeyCsvFilesFromASourceFolder) {
    for (const auto& [key, csv] :
         {std::pair{"Levels", "n\n1"}, std::pair{"Zombie", "k\nz"}, std::pair{"Probabilities", "p\nq\nr"}}) {
        // The file name is the table key plus ".csv"; the document id plays no part.
        std::ofstream(scratchFolder() / (std::string(key) + ".csv")) << csv;
    }
    Table::SetSourceFolder(scratchFolder());
    GoogleTables::LoadData([this](bool success) { successCalls += success; });
    ASSERT_TRUE(LoadEnds());
    EXPECT_EQ(successCalls, 1);
    // "p" is the title row, so only "q" and "r" are keys.
    EXPECT_EQ(loadables[2]->keys, (std::vector<std::string>{"q", "r"}));

    // One missing file must fail the whole second load, although the other two can still be read.
    std::filesystem::remove(scratchFolder() / "Zombie.csv");
    // Reset so that the zero checked below speaks of the second load alone.
    for (const auto& loadable : loadables) loadable->loads = 0;
    tables->RequestData();
    ASSERT_TRUE(LoadEnds());
    EXPECT_EQ(tables->state(), GoogleTables::LoadState::Failed);
    EXPECT_EQ(loadables[0]->loads, 0);
    // The previous load's data stays.
    EXPECT_EQ(loadables[2]->keys, (std::vector<std::string>{"q", "r"}));
}

TEST_F(GoogleTablesTest, ADuplicateKeyLoadsNothing) {
    tables->_tables.push_back(Table("Zombie", "other-doc", "1"));
    engine::LogCapture log;
    GoogleTables::LoadData([this](bool) { ++successCalls; });
    // Checked without running a frame: the duplicate is found inside the LoadData call, before any
    // request starts, so no server is needed.
    EXPECT_EQ(tables->state(), GoogleTables::LoadState::Failed);
    EXPECT_EQ(engine::WebRequest::inFlightCount(), 0);
    EXPECT_TRUE(
        log.Contains("GoogleTables: the table key \"Zombie\" is configured twice; give every table its own "
                     "key. Nothing is loaded."));
    // Gives a late callback the chance to run before the count is checked.
    Frames(3);
    EXPECT_EQ(successCalls, 0);
}

TEST_F(GoogleTablesTest, ALoaderThatFailsStopsTheLoadWithoutSuccess) {
    // A loader asking for a table that is not configured.
    tables->_loadables.insert(tables->_loadables.begin() + 1, std::make_shared<KeyList>("broken", "Shop"));
    SheetServer server;
    ServeAll(server);
    Table::SetServiceAddress(server.Start());
    engine::LogCapture log;
    GoogleTables::LoadData([this](bool) { ++successCalls; });
    ASSERT_TRUE(LoadEnds());
    // All three downloads succeed here; the failure comes while the assets are being filled. What
    // was filled before it stays filled.
    EXPECT_EQ(tables->state(), GoogleTables::LoadState::Failed);
    EXPECT_EQ(successCalls, 0);
    EXPECT_EQ(loadables[0]->loads, 1);
    EXPECT_EQ(loadables[1]->loads, 0);
    EXPECT_TRUE(
        log.Contains("GoogleTables: loading broken failed: the table \"Shop\" was not loaded; add it to the "
                     "tables. The load stops here."));
}

TEST_F(GoogleTablesTest, FindsTablesByExactKey) {
    // Gives "Levels" the indexes 0 and 3; the lookup must return the first. Names keep the list
    // order and the repeat.
    tables->_tables.push_back(Table("Levels", "second-doc", "5"));
    EXPECT_EQ(tables->GetTableNames(),
              (std::vector<std::string>{"Levels", "Zombie", "Probabilities", "Levels"}));
    EXPECT_EQ(tables->GetTableIndex("Levels"), 0);
    EXPECT_EQ(tables->GetTableIndex("Probabilities"), 2);
    // Case matters, and an unknown or empty key gives -1.
    EXPECT_EQ(tables->GetTableIndex("levels"), -1);
    EXPECT_EQ(tables->GetTableIndex("Shop"), -1);
    EXPECT_EQ(tables->GetTableIndex(""), -1);
}

TEST_F(GoogleTablesTest, AddressesFollowTheServiceTemplates) {
    const Table& zombie = tables->_tables[1];
    EXPECT_EQ(zombie.checkUrl(), "https://docs.google.com/spreadsheets/d/zombie-doc/edit#gid=11");
    EXPECT_EQ(zombie.loadUrl(), "https://docs.google.com/spreadsheets/d/zombie-doc/export?format=csv&gid=11");
    Table::SetServiceAddress("http://127.0.0.1:8080/");
    // The same table object gives a new address after the change, so the address is built on each
    // call. The slash ending the service address is not doubled.
    EXPECT_EQ(zombie.loadUrl(), "http://127.0.0.1:8080/spreadsheets/d/zombie-doc/export?format=csv&gid=11");
}

TEST_F(GoogleTablesTest, OpensTheChosenTablesEditorAddressOnly) {
    std::vector<std::string> opened;
    // Records the address instead of opening a browser.
    engine::Application::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    tables->_openTable = "Zombie";
    EXPECT_TRUE(tables->OpenTableURL());
    tables->_openTable = "Shop";
    engine::LogCapture log;
    EXPECT_FALSE(tables->OpenTableURL());
    EXPECT_TRUE(log.Contains("GoogleTables: no table has the key \"Shop\"; nothing is opened."));
    // Still a single entry after the second call, so the unknown key opened nothing.
    EXPECT_EQ(opened,
              std::vector<std::string>{"https://docs.google.com/spreadsheets/d/zombie-doc/edit#gid=11"});
}

}  // namespace
}  // namespace Fenn
