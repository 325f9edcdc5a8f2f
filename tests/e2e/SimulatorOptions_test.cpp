// The simulator's command line: every bad argument is refused with exit code 2 and one line saying
// what is wrong; the options that are fine run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/common/EngineTest.h"

namespace {

struct SimRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class SimulatorOptions : public engine::testing::EngineTest {
protected:
    SimRun Sim(const std::string& arguments) {
        const std::filesystem::path err = scratchFolder() / "err.txt";
        const std::string command = "ZD_DATA_DIR='" + (scratchFolder() / "data").string() +
                                    "' timeout 120 '" + ZD_SIM_EXECUTABLE + "' --quiet " + arguments +
                                    " 2>'" + err.string() + "'";
        SimRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(err, std::ios::binary);
        run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }
    std::string Path(const std::string& name) const { return "'" + (scratchFolder() / name).string() + "'"; }
};

TEST_F(SimulatorOptions, EveryBadArgumentIsRefusedInOneLineWithExitCodeTwo) {
    std::filesystem::create_directories(scratchFolder() / "used");
    std::ofstream(scratchFolder() / "used" / "prefs.sqlite3") << "x";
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
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << entry.arguments << ": " << run.err;
        EXPECT_EQ(run.out, "") << entry.arguments;
    }
}

TEST_F(SimulatorOptions, HelpListsTheWholeInterface) {
    const SimRun help = Sim("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--seed", "--days", "--runs", "--careers", "--profile", "--bot", "--report", "--record", "--replay",
          "--speed", "--frames", "--lang", "--ads", "--ab-sample", "--help"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

}  // namespace
