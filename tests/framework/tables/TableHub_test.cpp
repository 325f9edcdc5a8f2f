/*
 * Gives a hub a list of loadables with a gap in it and one table, then checks from a shared log
 * who read the table and in what order.
 */
#include "framework/tables/TableHub.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/tables/Column.h"

namespace Fenn {
namespace {

// Writes down which table it read, and when, in a shared list.
class Reader : public LoadableFromTable {
public:
    Reader(std::string name, std::vector<std::string>& log) : LoadableFromTable(std::move(name)), log_(log) {}
    // Logs the name and the first data cell, for example "second:7", so one entry proves both the
    // order and the table's contents.
    void LoadData(const TableMap& allTables) override {
        log_.push_back(name() + ":" + FindTable(allTables, "Levels").Get(1, Column::A));
    }
    Json ToJson() const override { return Json::object(); }
    bool FromJson(const Json&, std::string&) override { return true; }

private:
    std::vector<std::string>& log_;
};

TEST(TableHub, HandsTheSameTablesToEachLoadableInListOrder) {
    // Declared before the hub, because the readers keep a reference to it.
    std::vector<std::string> log;
    TableHub hub("hub");
    // The null entry must be skipped, both when loading and in the JSON list of names.
    hub._loadables = {std::make_shared<Reader>("second", log), nullptr,
                      std::make_shared<Reader>("first", log)};
    Table levels("Levels", "doc", "0");
    levels.SetCells({{"number"}, {"7"}});
    hub.LoadData({{"Levels", &levels}});
    EXPECT_EQ(log, (std::vector<std::string>{"second:7", "first:7"}));
    EXPECT_EQ(hub.ToJson(), DataAsset::Json::parse(R"({"loadables": ["second", "first"]})"));
}

}  // namespace
}  // namespace Fenn
