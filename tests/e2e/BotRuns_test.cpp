// The simulator's player over several runs on one profile: each run ends in the end window (x2 through
// the publisher SDK's ad, then Continue), and what it banked is in the save record of the next program.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/common/EngineTest.h"
#include "tests/common/ShellRun.h"

namespace {

using Json = nlohmann::json;

class BotRuns : public engine::testing::EngineTest {
protected:
    int Play(const std::string& arguments, std::string& output) {
        const std::string command = "'" ZD_SIM_EXECUTABLE "' --quiet --bot --profile '" +
                                    (scratchFolder() / "profile").string() + "' " + arguments + " 2>/dev/null";
        const engine::testing::ShellRun shell = engine::testing::RunShell(command);
        output += shell.out;
        return shell.exitCode;
    }
    Json Report(const std::string& arguments) {
        const auto file = scratchFolder() / "report.json";
        std::string output;
        EXPECT_EQ(Play(arguments + " --report '" + file.string() + "'", output), 0) << output;
        std::ifstream in(file);
        return Json::parse(in, nullptr, false);
    }
};

TEST_F(BotRuns, TwoLostRunsBankTheirDoubledMoneyAndTheNextProgramFindsIt) {
    // Days enough that the base falls in each run.
    const Json two = Report("--seed 3 --runs 2 --days 60");
    ASSERT_TRUE(two.is_object());
    ASSERT_EQ(two["runs"].size(), 2u);
    int banked = 0;
    for (const Json& run : two["runs"]) {
        EXPECT_EQ(run["bankedBefore"], banked);
        // The kill money and ten a completed day, doubled by the watched ad.
        const int runMoney = run["bankedAfter"].get<int>() - run["bankedBefore"].get<int>();
        EXPECT_GE(runMoney, 2 * 10 * run["days"].get<int>());
        EXPECT_EQ(runMoney % 2, 0);
        EXPECT_GT(run["damageTaken"].get<int>(), 0);
        // What the player spent in the menu before the next run.
        int spent = 0;
        for (const Json& purchase : run["bought"]) spent += purchase["price"].get<int>();
        EXPECT_LE(spent, run["bankedAfter"].get<int>());
        banked = run["bankedAfter"].get<int>() - spent;
    }

    const Json next = Report("--seed 4 --runs 1 --days 1");
    ASSERT_TRUE(next.is_object());
    EXPECT_EQ(next["runs"][0]["bankedBefore"], banked);
}

TEST_F(BotRuns, ABadRunCountIsRefused) {
    for (const char* arguments : {"--runs", "--runs 0", "--runs two"}) {
        std::string output;
        EXPECT_EQ(Play(arguments, output), 2) << arguments;
    }
}

}  // namespace
