// The simulator's player on a fresh profile: it plays three days through the pointer alone, and its
// report must agree with what the game's own tables say those days hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "content/ContentFolder.h"
#include "tests/common/EngineTest.h"
#include "tests/common/ShellRun.h"

namespace {

using Json = nlohmann::json;

class BotRun : public engine::testing::EngineTest {
protected:
    // Runs the simulator's bot on a profile of its own; returns the exit code, the output in output.
    int Play(const std::string& arguments, const std::string& profile, std::string& output) {
        const std::string command = "'" ZD_SIM_EXECUTABLE "' --quiet --bot --profile '" +
                                    (scratchFolder() / profile).string() + "' " + arguments + " 2>/dev/null";
        const engine::testing::ShellRun shell = engine::testing::RunShell(command);
        output += shell.out;
        return shell.exitCode;
    }
    static Json Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return Json::parse(in, nullptr, false);
    }
};

TEST_F(BotRun, ThreeDaysOnAFreshProfileMatchTheDayTable) {
    const auto report = scratchFolder() / "report.json";
    std::string output;
    ASSERT_EQ(Play("--seed 5 --days 3 --report '" + report.string() + "'", "fresh", output), 0) << output;
    const Json json = Read(report);
    ASSERT_TRUE(json.is_object()) << output;
    EXPECT_EQ(json["seed"], 5);
    ASSERT_EQ(json["runs"].size(), 1u);
    const Json& run = json["runs"][0];
    EXPECT_EQ(run["days"], 3);

    // Every zombie of days 1 to 3 of the game's day table was cleared, by the gun or the traps, each
    // paying its kind's loot.
    const Json days = Read(content::ContentFolder() / "data/levels_database.json");
    const Json kinds = Read(content::ContentFolder() / "data/zombie_database.json");
    std::map<std::string, int> loot;
    for (const Json& kind : kinds["data"]) loot[kind["key"]] = kind["loot"];
    int zombies = 0;
    int money = 0;
    for (int day = 0; day < 3; ++day) {
        const Json& row = days["data"][day];
        for (size_t i = 0; i < row["tier"].size(); ++i) {
            zombies += row["amount"][i].get<int>();
            money += row["amount"][i].get<int>() * loot[row["tier"][i]];
        }
    }
    EXPECT_EQ(run["kills"], zombies);
    EXPECT_EQ(run["damageTaken"], 0) << "the bot holds the first days";
    EXPECT_EQ(run["loot"], money);
    // The run's money also holds what the shop's bonus card and the days pay besides the loot.
    EXPECT_GE(run["money"].get<int>(), money);
    EXPECT_GT(run["hits"].get<int>(), 0);
    EXPECT_LE(run["hits"].get<int>(), run["shots"].get<int>());

    // The summary ends with the run hash, the same as the report's.
    const size_t at = output.find("run hash ");
    ASSERT_NE(at, std::string::npos) << output;
    EXPECT_EQ(output.substr(at + 9, 16), json["hash"].get<std::string>());

    // The same seed on another fresh profile plays the same run.
    std::string again;
    ASSERT_EQ(Play("--seed 5 --days 3", "fresh2", again), 0);
    EXPECT_EQ(again.substr(again.find("run hash ") + 9, 16), json["hash"].get<std::string>());
}

TEST_F(BotRun, BadBotArgumentsAreRefused) {
    for (const char* arguments : {"--days", "--days 0", "--days x", "--report"}) {
        std::string output;
        EXPECT_EQ(Play(arguments, "bad", output), 2) << arguments;
    }
}

}  // namespace
