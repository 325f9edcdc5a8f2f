// The simulator's command line: every bad argument is refused with exit code 2 and one line saying
// what is wrong; the options that are fine run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "app/zd-sim/FrameCap.h"
#include "tests/common/EngineTest.h"
#include "tests/common/ShellRun.h"

namespace {

struct SimRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class SimulatorOptions : public engine::testing::EngineTest {
protected:
    // No --profile is passed here, so that a case can bring its own; ZD_DATA_DIR names a folder
    // inside the scratch folder instead. Standard error goes to its own file, which keeps it apart
    // from the output that a refusal must leave empty.
    SimRun Sim(const std::string& arguments) {
        const std::filesystem::path err = scratchFolder() / "err.txt";
        const std::string command = "ZD_DATA_DIR='" + (scratchFolder() / "data").string() +
                                    "' timeout 120 '" + ZD_SIM_EXECUTABLE + "' --quiet " + arguments +
                                    " 2>'" + err.string() + "'";
        SimRun run;
        const engine::testing::ShellRun shell = engine::testing::RunShell(command);
        run.out = shell.out;
        run.exitCode = shell.exitCode;
        run.err = engine::testing::ReadText(err);
        return run;
    }
    // The single quotes keep the path one shell word when it is pasted into a command line.
    std::string Path(const std::string& name) const { return "'" + (scratchFolder() / name).string() + "'"; }
};

TEST_F(SimulatorOptions, EveryBadArgumentIsRefusedInOneLineWithExitCodeTwo) {
    std::filesystem::create_directories(scratchFolder() / "used");
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the last case names this folder as its profile and expects it to be refused as not fresh.
    std::ofstream(scratchFolder() / "used" / "prefs.sqlite3") << "x";
    // The second text need only appear somewhere in the message, so some cases pin the wording and
    // others just the option's name. Several numbers sit on an edge: 4294967296 is 2^32, one past
    // the largest 32-bit unsigned value, and 0 is one below the least that --frames, --days and
    // --runs take.
    const struct {
        std::string arguments;
        const char* says;
    } cases[] = {
        {"--bogus", "unknown argument '--bogus'"},
        {"--frames", "--frames needs a value"},
        {"--frames 0", "--frames wants a whole number of frames, at least 1"},
        {"--seed -1", "--seed takes a whole number"},
        {"--seed 4294967296", "--seed takes a whole number"},
        {"--speed 3", "--speed takes 1 or 2, not '3'"},
        {"--speed fast", "--speed takes 1 or 2"},
        {"--lang xx", "--lang"},
        {"--bot --days 0", "--days"},
        {"--bot --runs x", "--runs"},
        {"--bot --careers -2", "--careers"},
        {"--frames -3", "--frames wants a whole number of frames, at least 1; got '-3'"},
        {"--frames 99999999999", "--frames wants a whole number"},
        {"--frames many", "--frames wants a whole number"},
        {"--bot --days -1", "--days takes a whole number above 0, not '-1'"},
        {"--bot --days 99999999999", "--days takes a whole number above 0"},
        {"--bot --days ten", "--days takes a whole number above 0"},
        {"--bot --runs 0", "--runs takes a whole number above 0, not '0'"},
        {"--bot --runs -4", "--runs takes a whole number above 0"},
        {"--bot --runs 4294967296", "--runs takes a whole number above 0"},
        {"--report", "--report"},
        {"--record", "--record needs a value"},
        {"--replay", "--replay needs a value"},
        {"--ads sometimes", "--ads"},
        {"--record a --replay b", "--record and --replay do not go together"},
        {"--replay a --bot", "--replay plays the recorded inputs, not --bot"},
        {"--replay a --speed 2", "--replay takes the speed and the options that change play from the file"},
        {"--replay a --lang ru", "--replay takes the speed"},
        {"--bot --careers 2 --record a", "--record keeps one run"},
        {"--record a --profile " + Path("used"), "--record needs a fresh profile"},
    };
    for (const auto& entry : cases) {
        const SimRun run = Sim(entry.arguments);
        EXPECT_EQ(run.exitCode, 2) << entry.arguments << ": " << run.err;
        EXPECT_NE(run.err.find(entry.says), std::string::npos) << entry.arguments << ": " << run.err;
        // Exactly one newline means the message is a single finished line, with no usage text or
        // log after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << entry.arguments << ": " << run.err;
        EXPECT_EQ(run.out, "") << entry.arguments;
    }
}

// The bot's frame cap covers every run's days and never wraps, up to the largest values the command
// line takes; the bot's count, which passes it by one step, stays an int.
TEST(BotFrameCap, CoversTheCareerAndStaysAnIntForTheLargestDaysAndRuns) {
    constexpr int kMost = std::numeric_limits<int>::max();
    // 18,000 frames. 400 days in 60 runs come to 432,000,000, which still fits an int; 2,000 days
    // in 60 runs would need 2,160,000,000, past the int maximum of 2,147,483,647, so that row
    // expects only the held value.
    constexpr long long kDay = 5 * 60 * 60;
    const struct {
        int frames, days, runs;
        // A floor, not the exact cap: 3 days in one run need 3 * 18,000 = 54,000 frames, which
        // outweighs the 600 asked for.
        long long atLeast;
    } cases[] = {
        {600, 3, 1, 3 * kDay},
        {600, 400, 60, 400 * 60 * kDay},
        {10'000'000, 1, 1, 10'000'000},  // --frames above the days' need
        {600, 2000, 60, 2'000'000'000},  // past the int range: held at the top
        {600, kMost, 1, 2'000'000'000},
        {600, 1, kMost, 2'000'000'000},
        {kMost, kMost, kMost, 2'000'000'000},
    };
    for (const auto& entry : cases) {
        const int cap = sim::BotFrameCap(entry.frames, entry.days, entry.runs, 80 * 22);
        EXPECT_GE(cap, entry.atLeast) << entry.days << " days, " << entry.runs << " runs";
        // Widening before the addition keeps the check itself from wrapping. The cap must leave
        // 100,000 steps of room, so it may be at most 2,147,383,647.
        EXPECT_LE(static_cast<long long>(cap) + 100'000, kMost) << entry.days << " days, " << entry.runs << " runs";
    }
}

TEST_F(SimulatorOptions, HelpListsTheWholeInterface) {
    // Help is an answer, not a refusal: it exits with 0 and its text is looked for on standard
    // output, where a bad argument must print nothing.
    const SimRun help = Sim("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--seed", "--days", "--runs", "--careers", "--profile", "--bot", "--report", "--record", "--replay",
          "--speed", "--frames", "--lang", "--ads", "--ab-sample", "--help"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

}  // namespace
