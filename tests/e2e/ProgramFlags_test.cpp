// The programs' command lines as a user types them: every run here is the real executable, and each
// is cut off by `timeout` so that a run which would never end fails instead of hanging the suite.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "tests/common/EngineTest.h"
#include "tests/common/ShellRun.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string out;  // standard output and error, in that order
};

class ProgramFlags : public engine::testing::EngineTest {
protected:
    // The player's data goes to the test's scratch folder; no display, no sound device.
    ProgramRun Run(const char* program, const std::string& arguments) {
        const std::filesystem::path err = scratchFolder() / "err.txt";
        const std::string command = "ZD_DATA_DIR='" + (scratchFolder() / "data").string() +
                                    "' SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 "
                                    "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software timeout 120 '" +
                                    std::string(program) + "' " + arguments + " 2>'" + err.string() + "'";
        ProgramRun run;
        const engine::testing::ShellRun shell = engine::testing::RunShell(command);
        run.out = shell.out;
        run.exitCode = shell.exitCode;
        run.out += engine::testing::ReadText(err);
        return run;
    }
    ProgramRun Game(const std::string& arguments) { return Run(ZD_GAME_EXECUTABLE, arguments); }
    ProgramRun Sim(const std::string& arguments) {
        return Run(ZD_SIM_EXECUTABLE,
                   "--quiet --profile '" + (scratchFolder() / "profile").string() + "' " + arguments);
    }
};

TEST_F(ProgramFlags, AScreenshotOnlyRunEndsAfterItsLastScreenshot) {
    const std::filesystem::path picture = scratchFolder() / "five.png";
    const ProgramRun run = Game("--screenshot 5:'" + picture.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.out;  // 124 would be the time-out's
    EXPECT_TRUE(std::filesystem::exists(picture)) << run.out;
}

TEST_F(ProgramFlags, AScreenshotOrClickPastTheLastFrameIsRefusedInOneLine) {
    const std::filesystem::path picture = scratchFolder() / "late.png";
    const ProgramRun late = Game("--frames 10 --screenshot 20:'" + picture.string() + "'");
    EXPECT_EQ(late.exitCode, 2);
    EXPECT_EQ(late.out, "zombie-defense: --screenshot 20:" + picture.string() +
                            " is past the last frame (--frames 10)\n");
    EXPECT_FALSE(std::filesystem::exists(picture));
    EXPECT_EQ(Game("--frames 10 --click 11:5,5").exitCode, 2);
}

TEST_F(ProgramFlags, ARepeatedLanguageTakesItsLastValue) {
    const ProgramRun game = Game("--lang tr --lang ru --frames 2");
    EXPECT_EQ(game.exitCode, 0) << game.out;
    EXPECT_EQ(game.out.find("unknown argument"), std::string::npos) << game.out;
    const ProgramRun sim = Sim("--lang tr --lang=ru --frames 2");
    EXPECT_EQ(sim.exitCode, 0) << sim.out;
    // A bad value is refused wherever it stands.
    EXPECT_EQ(Sim("--lang tr --lang xx --frames 2").exitCode, 2);
}

TEST_F(ProgramFlags, TheSimulatorRefusesZeroFramesLikeTheGame) {
    for (const char* program : {ZD_GAME_EXECUTABLE, ZD_SIM_EXECUTABLE}) {
        const ProgramRun run = Run(program, "--frames 0");
        EXPECT_EQ(run.exitCode, 2) << program;
        EXPECT_NE(run.out.find("--frames wants a whole number of frames, at least 1; got '0'"),
                  std::string::npos)
            << run.out;
    }
}

// The build's project version is the one source: the programs print it, the log opens with it.
TEST_F(ProgramFlags, EveryProgramPrintsTheOneVersion) {
    const std::string version = engine::Application::version();
    EXPECT_EQ(Game("--version").out, "zombie-defense " + version + "\n");
    EXPECT_EQ(Run(ZD_SIM_EXECUTABLE, "--version").out, "zd-sim " + version + "\n");
    const ProgramRun sim =
        Run(ZD_SIM_EXECUTABLE, "--frames 1 --profile '" + (scratchFolder() / "p").string() + "'");
    EXPECT_NE(sim.out.find("\nZombie Defense " + version + "\n"), std::string::npos) << sim.out;
}

}  // namespace
