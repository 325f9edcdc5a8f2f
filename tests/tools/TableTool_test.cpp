/*
 * Runs the table tool inside the test process, with string streams for its output, and checks its
 * exit codes, messages and the JSON files it leaves. Tables come from a local SheetServer or from
 * a repository folder, fill the assets, and are written to a scratch data folder. Exit code 0
 * means success, 1 a failed load, open or table list, and 2 a command line that cannot be used.
 * The failure tests also look into the data folder, since a failed run must leave it as it was.
 */
#include "app/zd-tables/TableTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "framework/tables/Column.h"
#include "tests/common/EngineTest.h"
#include "tests/framework/tables/SheetServer.h"

namespace Fenn::Tools {
namespace {

using testing::SheetServer;

// A data asset holding the first column of its table's data rows.
class FirstColumn : public LoadableFromTable {
public:
    FirstColumn(std::string name, std::string table)
        : LoadableFromTable(std::move(name)), table_(std::move(table)) {}
    void LoadData(const TableMap& allTables) override {
        const Table& table = FindTable(allTables, table_);
        // Cleared first, so that loading again replaces the values and does not add to them.
        values.clear();
        // Row 0 is the header: a sheet of key, z0, z1 gives the values z0 and z1.
        for (int row = 1; row < table.rows(); ++row) values.push_back(table.Get(row, Column::A));
    }
    Json ToJson() const override { return Json{{"values", values}}; }
    // Accepts a stored file without reading it, as the values here come from the table alone.
    bool FromJson(const Json&, std::string&) override { return true; }
    std::vector<std::string> values;

private:
    std::string table_;
};

// The asset name gives the output file and need not match the table key: "odds" reads
// Probabilities and is written to odds.json. Each call makes new assets, so no values carry over
// between runs.
Loadables ThreeAssets() {
    return {std::make_shared<FirstColumn>("levels", "Levels"),
            std::make_shared<FirstColumn>("zombies", "Zombie"),
            std::make_shared<FirstColumn>("odds", "Probabilities")};
}

class TableTool : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = scratchFolder() / "data";
        std::filesystem::create_directories(dataDir);
        config = scratchFolder() / "tables.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the tool opens it.
        std::ofstream(config) << R"({"openTable": "Zombie", "tables": [
            {"key": "Levels", "webId": "levels-doc", "gid": "0"},
            {"key": "Zombie", "webId": "zombie-doc", "gid": "7"},
            {"key": "Probabilities", "webId": "odds-doc", "gid": "9"}]})";
        server.Serve("levels-doc", {"number\n1\n2"});
        server.Serve("zombie-doc", {"key\nz0\nz1"});
        server.Serve("odds-doc", {"row\n1"});
    }

    int Run(std::vector<std::string> arguments, const std::function<Loadables()>& assets = ThreeAssets) {
        // Emptied first, so that a test with several runs checks only the output of the latest
        // one.
        out.str("");
        err.str("");
        // These go after the test's own arguments. A lone "--base-url" is therefore followed by
        // "--config", which must not pass as its address.
        arguments.insert(arguments.end(), {"--config", config.string(), "--data-dir", dataDir.string()});
        return RunTableTool(arguments, out, err, assets);
    }

    static std::string Read(const std::filesystem::path& path) {
        // Binary mode keeps the bytes as they are, so comparisons cover line ends too.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives its entries in no fixed order, so they are sorted before
        // being compared with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    SheetServer server;
    std::filesystem::path dataDir;
    std::filesystem::path config;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(TableTool, FillsEveryAssetFromALocalServerAndWritesThem) {
    const std::string base = server.Start();
    ASSERT_EQ(Run({"--base-url", base}), 0) << err.str();
    EXPECT_EQ(Files(), (std::vector<std::string>{"levels.json", "odds.json", "zombies.json"}));
    // Compared as exact text, so the four-space indent and the newline at the end are part of what
    // the tool must keep.
    EXPECT_EQ(Read(dataDir / "zombies.json"),
              "{\n    \"values\": [\n        \"z0\",\n        \"z1\"\n    ]\n}\n");
    // One line per table as it finishes, then the files.
    for (const char* line : {"Levels: 3 rows\n", "Zombie: 3 rows\n", "Probabilities: 2 rows\n", "wrote "}) {
        // The row counts include the header: Zombie has 3 rows for its two values.
        EXPECT_NE(out.str().find(line), std::string::npos) << out.str();
    }
}

TEST_F(TableTool, AFailingTableWritesNothingAndNamesTheTable) {
    // An older file shows that a failed run neither overwrites nor deletes what was there.
    std::ofstream(dataDir / "zombies.json") << "previous";
    // Only this table fails, with HTTP status 500. The other two assets are still not written: it
    // is all of them or none.
    server.Serve("odds-doc", {"", 500, 0.0});
    const std::string base = server.Start();
    EXPECT_EQ(Run({"--base-url", base}), 1);
    EXPECT_EQ(Files(), std::vector<std::string>{"zombies.json"});
    EXPECT_EQ(Read(dataDir / "zombies.json"), "previous");
    EXPECT_NE(err.str().find("error: Table data error!"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("the load failed (tables: Probabilities); nothing was written."),
              std::string::npos);
    EXPECT_NE(out.str().find("Probabilities: failed: "), std::string::npos) << out.str();
}

TEST_F(TableTool, ADryRunLoadsAndWritesNothing) {
    const std::string base = server.Start();
    EXPECT_EQ(Run({"--base-url", base, "--dry-run"}), 0) << err.str();
    EXPECT_TRUE(Files().empty());
    EXPECT_NE(out.str().find("would write " + (dataDir / "odds.json").string()), std::string::npos);
}

// A PATH that holds only an xdg-open stand-in (or nothing), for as long as the test runs.
class SearchPath {
public:
    SearchPath(const std::filesystem::path& folder, bool withOpener) {
        // Copied, because the pointer from getenv may not outlive the setenv below. An unset PATH
        // stays an empty optional, which the destructor tells apart from an empty text.
        if (const char* path = std::getenv("PATH")) saved_ = path;
        std::filesystem::create_directories(folder);
        if (withOpener) {
            std::ofstream(folder / "xdg-open") << "#!/bin/sh\nexit 0\n";
            // Without the execute right, the file would not count as a program when PATH is
            // searched.
            std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
        }
        setenv("PATH", folder.c_str(), 1);
    }
    ~SearchPath() {
        if (saved_) setenv("PATH", saved_->c_str(), 1);
        else unsetenv("PATH");
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(TableTool, OpensTheTablesEditorAddress) {
    const SearchPath path(scratchFolder() / "bin", true);
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_EQ(Run({"--open", "Zombie"}), 0);
    EXPECT_EQ(out.str(), "https://docs.google.com/spreadsheets/d/zombie-doc/edit#gid=7\n");
    EXPECT_EQ(opened,
              std::vector<std::string>{"https://docs.google.com/spreadsheets/d/zombie-doc/edit#gid=7"});
    EXPECT_EQ(Run({"--open", "Shop"}), 1);
    // Shop is not in the table list, so the run fails without calling the opener and the count
    // stays at 1.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(TableTool, OpeningWithoutTheSystemOpenerSaysSoAndFails) {
    const SearchPath path(scratchFolder() / "empty-bin", false);
    EXPECT_EQ(Run({"--open", "Zombie"}), 1);
    // The address is printed even when it cannot be opened, so it can still be copied by hand.
    EXPECT_EQ(out.str(), "https://docs.google.com/spreadsheets/d/zombie-doc/edit#gid=7\n");
    EXPECT_NE(err.str().find("the system opener xdg-open is not installed"), std::string::npos) << err.str();
}

TEST_F(TableTool, PrintsTheBuildsVersion) {
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(out.str(), "zd-tables " + engine::Application::version() + "\n");
}

TEST_F(TableTool, RefusesBadCommandLinesAndTableLists) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--base-url"},
                                               {"--base-url", "file:///tmp"},
                                               {"--bogus"},
                                               {"--timeout", "-1"},
                                               {"--base-url", "not an address"}}) {
        EXPECT_EQ(Run(arguments), 2) << arguments.front();
    }
    // Each list is valid JSON but wrong in its own way: an array at the top, a key with a path in
    // it, and a webId that is a number and not a text.
    const char* lists[] = {"[]", R"({"tables": [{"key": "../x", "webId": "a", "gid": "0"}]})",
                           R"({"tables": [{"key": "a", "webId": 3, "gid": "0"}]})"};
    for (const char* list : lists) {
        std::ofstream(config) << list;
        EXPECT_EQ(Run({}), 1) << list;
        EXPECT_FALSE(err.str().empty());
    }
    EXPECT_TRUE(Files().empty());
}

// The shipped assets must be exactly what the tables in the repository give.
TEST_F(TableTool, TheRepositorysTablesRebuildTheShippedAssets) {
    const char* root = std::getenv("ZD_TEST_ROOT");
    if (!root) GTEST_SKIP() << "ZD_TEST_ROOT is not set";
    const std::filesystem::path repository(root);
    for (const char* name : {"localization_strings.json", "localization_sprites.json"}) {
        // The present files are put in place first, because entries made by hand exist only there
        // and the rebuild has to carry them over.
        std::filesystem::copy_file(repository / "content/data" / name, dataDir / name);
    }
    config = repository / "content/data/tables.json";
    out.str("");
    err.str("");
    // Called directly, since Run would pass ThreeAssets; without that argument the tool uses its
    // own default assets. The tables are read from a folder, so no server is needed.
    const int code = RunTableTool({"--config", config.string(), "--data-dir", dataDir.string(), "--from-dir",
                                   (repository / "content/tables").string()},
                                  out, err);
    ASSERT_EQ(code, 0) << err.str();
    for (const char* name : {"localization_strings.json", "localization_sprites.json"}) {
        EXPECT_EQ(Read(dataDir / name), Read(repository / "content/data" / name)) << name;
    }
}

// Sprite translations are entered by hand; the headless tool has no pictures, yet must keep their names.
TEST_F(TableTool, HandEnteredSpriteNamesSurviveARebuild) {
    const char* root = std::getenv("ZD_TEST_ROOT");
    if (!root) GTEST_SKIP() << "ZD_TEST_ROOT is not set";
    const std::filesystem::path repository(root);
    // The null must come back as null, neither dropped nor turned into an empty name.
    std::ofstream(dataDir / "localization_sprites.json")
        << R"({"translations": [{"key": "flag", "ru": "flag_ru", "en": null, "tr": "flag_tr"}]})";
    const int code = RunTableTool({"--config", (repository / "content/data/tables.json").string(), "--data-dir",
                                   dataDir.string(), "--from-dir", (repository / "content/tables").string()},
                                  out, err);
    ASSERT_EQ(code, 0) << err.str();
    const auto written = DataAsset::Json::parse(Read(dataDir / "localization_sprites.json"));
    // Both sides are parsed, so layout does not count here, unlike in the exact comparison of the
    // shipped files above.
    EXPECT_EQ(written, DataAsset::Json::parse(
                           R"({"translations": [{"key": "flag", "ru": "flag_ru", "en": null, "tr": "flag_tr"}]})"));
}

}  // namespace
}  // namespace Fenn::Tools
