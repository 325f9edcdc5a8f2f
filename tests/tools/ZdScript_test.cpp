// The project's entry script answers --help for each command at once, before installing or building.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/common/ShellRun.h"

namespace {

// Quotes the path so that spaces in it survive the shell, and joins the error stream to the output
// so that run.out holds both. The variable must be set, since building a std::string from null is
// undefined.
engine::testing::ShellRun Zd(const std::string& arguments) {
    return engine::testing::RunShell("'" + std::string(std::getenv("ZD_TEST_ROOT")) + "/zd' " + arguments + " 2>&1");
}

TEST(ZdScript, EveryCommandAnswersHelpWithItsUsage) {
    // Must come before the first Zd call, which reads the variable unchecked.
    if (!std::getenv("ZD_TEST_ROOT")) GTEST_SKIP() << "ZD_TEST_ROOT is not set";
    for (const char* command : {"test", "bench", "fuzz", "deps"}) {
        for (const char* help : {"--help", "-h"}) {
            const engine::testing::ShellRun run = Zd(std::string(command) + " " + help);
            EXPECT_EQ(run.exitCode, 0) << command << " " << help << ": " << run.out;
            // Searching backwards from position 0 can match just there, so this tests for a
            // prefix.
            EXPECT_EQ(run.out.rfind("usage: ./zd " + std::string(command), 0), 0u) << run.out;
        }
    }
    const engine::testing::ShellRun unknown = Zd("test --bogus");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.out.find("./zd test: unknown argument '--bogus' (see ./zd test --help)"),
              std::string::npos)
        << unknown.out;
}

}  // namespace
