// The balance lab: careers of fresh players, each spending its bank between runs in the menu.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/common/EngineTest.h"

namespace {

using Json = nlohmann::json;

class BotCareers : public engine::testing::EngineTest {
protected:
    int Play(const std::string& arguments) {
        const std::string command = "'" ZD_SIM_EXECUTABLE "' --quiet --bot --ab-sample none --profile '" +
                                    (scratchFolder() / "profiles").string() + "' --report '" +
                                    (scratchFolder() / "report.json").string() + "' " + arguments +
                                    " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Json Career(int n) {
        std::ifstream in(scratchFolder() / ("report-career" + std::to_string(n) + ".json"));
        return Json::parse(in, nullptr, false);
    }
};

TEST_F(BotCareers, EachCareerStartsFreshWithItsOwnSeedAndSpendsOnlyWhatItBanked) {
    ASSERT_EQ(Play("--careers 2 --runs 2 --days 60 --seed 5"), 0);
    for (int n : {1, 2}) {
        const Json career = Career(n);
        ASSERT_TRUE(career.is_object()) << n;
        EXPECT_EQ(career["seed"], 4 + n);
        ASSERT_EQ(career["runs"].size(), 2u);
        const Json& first = career["runs"][0];
        EXPECT_EQ(first["bankedBefore"], 0) << "a career is a new player";
        int spent = 0;
        for (const Json& purchase : first["bought"]) spent += purchase["price"].get<int>();
        // A first run banks enough for a level, and the player buys at least one.
        EXPECT_FALSE(first["bought"].empty());
        EXPECT_LE(spent, first["bankedAfter"].get<int>());
        EXPECT_EQ(career["runs"][1]["bankedBefore"].get<int>(), first["bankedAfter"].get<int>() - spent);
        // The last run's bank is kept for the next visit of the menu.
        EXPECT_TRUE(career["runs"][1]["bought"].empty());
    }
}

TEST_F(BotCareers, ABadCareerCountIsRefused) {
    for (const char* arguments : {"--careers", "--careers 0", "--careers many"})
        EXPECT_EQ(Play(arguments), 2) << arguments;
}

}  // namespace
