// The project's entry script answers --help for each command at once, before installing or building.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct ScriptRun {
    int exitCode = -1;
    std::string out;
};

ScriptRun Zd(const std::string& arguments) {
    const std::string command =
        "'" + std::string(std::getenv("ZD_TEST_ROOT")) + "/zd' " + arguments + " 2>&1";
    ScriptRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ZdScript, EveryCommandAnswersHelpWithItsUsage) {
    if (!std::getenv("ZD_TEST_ROOT")) GTEST_SKIP() << "ZD_TEST_ROOT is not set";
    for (const char* command : {"test", "bench", "fuzz", "deps"}) {
        for (const char* help : {"--help", "-h"}) {
            const ScriptRun run = Zd(std::string(command) + " " + help);
            EXPECT_EQ(run.exitCode, 0) << command << " " << help << ": " << run.out;
            EXPECT_EQ(run.out.rfind("usage: ./zd " + std::string(command), 0), 0u) << run.out;
        }
    }
    const ScriptRun unknown = Zd("test --bogus");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.out.find("./zd test: unknown argument '--bogus' (see ./zd test --help)"),
              std::string::npos)
        << unknown.out;
}

}  // namespace
