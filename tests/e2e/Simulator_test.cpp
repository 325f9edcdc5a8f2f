/*
 * Checks that a simulator run is repeatable and that bad arguments end it with exit code 2. The
 * fixture starts the simulator as a separate process, keeps its standard output and cuts the run
 * hash out of the summary for comparison. Runs within one test share a profile folder, so a later
 * run starts from what an earlier one left there.
 */
#include <gtest/gtest.h>


#include <cstdio>
#include <string>

#include "tests/common/EngineTest.h"
#include "tests/common/ShellRun.h"

namespace {

struct SimRun {
    int exitCode = -1;
    std::string output;
};

// Runs the simulator with a scratch profile folder; returns its exit code and standard output.
class Simulator : public engine::testing::EngineTest {
protected:
    SimRun Simulate(const std::string& arguments) {
        const std::string command = "'" ZD_SIM_EXECUTABLE "' --quiet --profile '" + (scratchFolder() / "profile").string() +
                                    "' " + arguments + " 2>/dev/null";
        SimRun run;
        const engine::testing::ShellRun shell = engine::testing::RunShell(command);
        run.output = shell.out;
        run.exitCode = shell.exitCode;
        return run;
    }
    static std::string HashOf(const std::string& summary) {
        const size_t at = summary.find("run hash ");
        // Skips the 9 characters of "run hash " and takes up to 16 after them; a summary without
        // the label gives an empty string.
        return at == std::string::npos ? "" : summary.substr(at + 9, 16);
    }
};

TEST_F(Simulator, TheSameSeedAndFramesGiveTheSameRunHash) {
    const SimRun first = Simulate("--seed 7 --frames 240");
    const SimRun second = Simulate("--seed 7 --frames 240");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("scene \"Game\", booted yes"), std::string::npos) << first.output;
    // Without this check two summaries that lack a hash would compare equal as empty strings.
    ASSERT_EQ(HashOf(first.output).size(), 16u) << first.output;
    EXPECT_EQ(HashOf(first.output), HashOf(second.output));

    const SimRun longer = Simulate("--seed 7 --frames 241");
    EXPECT_NE(HashOf(first.output), HashOf(longer.output)) << "the hash must follow the world";
}

TEST_F(Simulator, ABadArgumentIsRefusedWithExitCodeTwo) {
    for (const char* arguments : {"--frames", "--frames -3", "--seed x", "--lang xx", "--bogus"})
        EXPECT_EQ(Simulate(arguments).exitCode, 2) << arguments;
}

}  // namespace
