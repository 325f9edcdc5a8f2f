// Replays with the real programs: the simulator records a bot run and plays it back headless to the
// same run hash; the window records scripted clicks, offscreen, and the simulator replays them to the
// window's hash; bad replay files are refused in one line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Startup.h"
#include "tests/common/EngineTest.h"
#include "tests/common/ShellRun.h"

namespace {

// Output and error are kept apart here because the tests ask different things of them: a refused
// replay must leave out empty and put a single line in err.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs share the scratch folder for replay and report files, so one run can read what another
// wrote, while their saved data stays apart. Sim builds on Run, and the tests then pick the
// results apart with Read, HashOf and Lines.
class Replays : public engine::testing::EngineTest {
protected:
    // Each run has a data folder of its own; no display, no sound device.
    ProgramRun Run(const char* program, const std::string& arguments) {
        // The same err.txt serves each run and the shell empties it at the start of the next, so
        // its text has to be read into the result before Run returns.
        const std::filesystem::path err = scratchFolder() / "err.txt";
        // The variables stand before timeout, which hands them on to the program it starts. The
        // arguments are pasted in as they are and split by the shell, so file paths inside them
        // need the quotes that Quoted adds. A run that lasts 300 seconds is stopped, and timeout
        // then reports 124, which none of the tests accept.
        const std::string command = "ZD_DATA_DIR='" +
                                    (scratchFolder() / ("data" + std::to_string(runs_++))).string() +
                                    "' SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 "
                                    "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software timeout 300 '" +
                                    std::string(program) + "' " + arguments + " 2>'" + err.string() + "'";
        ProgramRun run;
        const engine::testing::ShellRun shell = engine::testing::RunShell(command);
        run.out = shell.out;
        run.exitCode = shell.exitCode;
        run.err = Read(err);
        return run;
    }
    ProgramRun Sim(const std::string& arguments) { return Run(ZD_SIM_EXECUTABLE, "--quiet " + arguments); }

    std::filesystem::path File(const std::string& name) const { return scratchFolder() / name; }
    std::string Quoted(const std::string& name) const { return "'" + File(name).string() + "'"; }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before a program is started to read it. An existing file is replaced.
        std::ofstream(file, std::ios::binary) << text;
    }
    // Takes the 16 characters after "run hash ", a marker 9 characters long, hence at + 9. A
    // summary without the marker gives an empty string.
    static std::string HashOf(const std::string& summary) {
        const size_t at = summary.find("run hash ");
        return at == std::string::npos ? "" : summary.substr(at + 9, 16);
    }
    // Counts line ends, not lines of text: "a\nb" gives 1. A count of 1 therefore means that the
    // message was finished with a newline and nothing ended after it.
    static int Lines(const std::string& text) {
        int lines = 0;
        for (char c : text) lines += c == '\n';
        return lines;
    }

private:
    // Number of the next data folder: data0, then data1 and so on. GoogleTest builds a new fixture
    // for each test, so the count starts again at 0.
    int runs_ = 0;
};

TEST_F(Replays, ARecordedBotRunReplaysToTheSameHash) {
    const ProgramRun recorded = Sim("--bot --days 2 --seed 5 --record " + Quoted("bot.replay"));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out << recorded.err;
    const std::string replay = Read(File("bot.replay"));
    // rfind with position 0 can match at the very start and nowhere else, so this asks whether the
    // file begins with these two lines.
    ASSERT_EQ(replay.rfind("zd-replay 1\nseed 5\n", 0), 0u) << replay;
    ASSERT_NE(replay.find(" down "), std::string::npos) << "the bot's taps are in the file";
    ASSERT_NE(replay.find("end "), std::string::npos);
    EXPECT_NE(replay.find(HashOf(recorded.out)), std::string::npos) << "the file ends with the run's hash";

    const ProgramRun replayed = Sim("--replay " + Quoted("bot.replay"));
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    EXPECT_EQ(HashOf(replayed.out), HashOf(recorded.out));
    EXPECT_NE(replayed.out.find("the replay ended with its recorded run hash"), std::string::npos)
        << replayed.out;

    // Without its first tap (the menu's Fight) the run goes elsewhere, and the replay says so.
    const size_t tap = replay.find(" down ");
    // The cut runs from the character after the previous newline to the one after the tap's own
    // newline. In "inputs 2\n3 down 1 2\n4 ..." it removes "3 down 1 2\n" whole and leaves the
    // neighbouring lines intact.
    const size_t lineStart = replay.rfind('\n', tap) + 1;
    const size_t lineEnd = replay.find('\n', tap) + 1;
    std::string shorter = replay.substr(0, lineStart) + replay.substr(lineEnd);
    // The header's count must drop with the removed line, say from 12 to 11. Left alone, the file
    // would be refused as malformed, with exit code 2, and never be played to a different hash.
    // The 7 is the length of "inputs ".
    const size_t count = shorter.find("inputs ") + 7;
    const size_t countEnd = shorter.find('\n', count);
    shorter.replace(count, countEnd - count,
                    std::to_string(std::stoul(shorter.substr(count, countEnd - count)) - 1));
    Write(File("shorter.replay"), shorter);
    const ProgramRun tampered = Sim("--replay " + Quoted("shorter.replay"));
    // The end line still holds the full run's hash. A replay that plays through but misses it
    // exits with 1, while a malformed file exits with 2.
    EXPECT_EQ(tampered.exitCode, 1) << tampered.out << tampered.err;
    EXPECT_NE(tampered.err.find("the replay ended with run hash"), std::string::npos) << tampered.err;
}

TEST_F(Replays, TheSameSeedAndBotGiveTheSameReportTwice) {
    const ProgramRun first = Sim("--bot --days 2 --seed 9 --speed 2 --report " + Quoted("first.json"));
    // Run gives this second run a new data folder, so nothing saved by the first can change its
    // course.
    const ProgramRun second = Sim("--bot --days 2 --seed 9 --speed 2 --report " + Quoted("second.json"));
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    const std::string report = Read(File("first.json"));
    ASSERT_NE(report.find("\"runs\""), std::string::npos) << report;
    // The reports are compared as whole texts, so anything in them that differs from run to run,
    // such as a clock time or the report's own path, would fail here.
    EXPECT_EQ(report, Read(File("second.json")));
    EXPECT_EQ(HashOf(first.out), HashOf(second.out));

    const ProgramRun otherSeed = Sim("--bot --days 2 --seed 10 --speed 2 --report " + Quoted("other.json"));
    ASSERT_EQ(otherSeed.exitCode, 0) << otherSeed.out << otherSeed.err;
    EXPECT_NE(HashOf(otherSeed.out), HashOf(first.out)) << "the seed reaches the run";
}

// Where a player taps the menu's Fight in a 540x960 window: read from the game itself.
class WindowReplay : public Replays {
protected:
    // Starts the game inside the test process, waits until it has loaded and returns the button's
    // centre as "X,Y", the form --click takes after its frame. Returns an empty string if loading
    // does not finish or the button is not found, so the caller must check before building a
    // command from it.
    std::string MenuFightClick() {
        // Must equal the --size given to the window run, since the point read here is used as a
        // pixel there.
        driver.SetScreenSize(540, 960);
        // Comes before the launch, so the game starts on preferences in the scratch folder.
        engine::PlayerPrefs::UseFile(scratchFolder() / "prefs.sqlite3");
        content::LaunchGame(content::SoundSynth::LoadFile(content::ContentFolder() / "recipes/sounds.json"));
        if (!driver.RunUntil([] { return Fenn::Startup::loaded(); }, 120)) return "";
        Frames(2);
        engine::GameObject* fight = engine::GameObject::Find("Menu Fight Button");
        if (!fight) return "";
        engine::Vector3 corners[4];
        static_cast<engine::RectTransform*>(fight->transform())->GetWorldCorners(corners);
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre. Heights here count
        // up from the bottom and window pixels down from the top: corners at 200 and 300 give 250,
        // and so 960 - 250 = 710.
        const int x = static_cast<int>((corners[0].x + corners[2].x) * 0.5f);
        const int y = 960 - static_cast<int>((corners[0].y + corners[2].y) * 0.5f);
        return std::to_string(x) + "," + std::to_string(y);
    }
};

TEST_F(WindowReplay, AWindowRecordingReplaysInTheSimulatorToTheWindowsHash) {
    const std::string fight = MenuFightClick();
    ASSERT_FALSE(fight.empty());
    // The menu's Fight, then taps about the battle while the shop and the yard come up.
    const ProgramRun window =
        Run(ZD_GAME_EXECUTABLE, "--size 540x960 --frames 400 --click 60:" + fight +
                                    " --click 200:270,300 --click 320:120,700 --record " +
                                    Quoted("window.replay"));
    ASSERT_EQ(window.exitCode, 0) << window.out << window.err;
    const std::string replay = Read(File("window.replay"));
    // Clicked at frame 60: given after 59 frames.
    ASSERT_NE(replay.find("\n59 down "), std::string::npos) << replay;
    ASSERT_NE(replay.find("end 400 "), std::string::npos) << replay;

    const ProgramRun replayed = Sim("--replay " + Quoted("window.replay"));
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    // Ties the replayed hash to the recording's end line, straight after its 400 frames, and not
    // just to some place in the file.
    EXPECT_NE(replay.find("end 400 " + HashOf(replayed.out)), std::string::npos) << replayed.out << replay;
}

TEST_F(Replays, ABadReplayIsRefusedInOneLineAndAMissingOneCannotBeRead) {
    const std::string head = "zd-replay 1\nseed 1\nscreen 540 960\nspeed 1\n";
    const struct {
        const char* name;
        std::string text;
        // A fragment looked for anywhere in the error text, so the rest of the wording may change
        // freely.
        const char* says;
    } cases[] = {
        {"empty", "", "is not valid: empty"},
        {"not a replay", "PNG\n", "line 1: not a replay"},
        {"a later version", "zd-replay 2\n", "this program reads version 1"},
        {"an unknown line", head + "colour red\n", "line 5: unknown line 'colour'"},
        {"a bad seed", "zd-replay 1\nseed -4\n", "line 2: 'seed' wants"},
        {"a bad speed", "zd-replay 1\nspeed 3\n", "'speed' wants 1 or 2"},
        {"an unknown input", head + "inputs 1\n3 jump 1 2\nend 5 0000000000000001\n",
         "line 6: unknown input 'jump'"},
        {"a bad point", head + "inputs 1\n3 down 1 nan 0\nend 5 0000000000000001\n", "'down' wants"},
        {"inputs out of order", head + "inputs 2\n4 move 1 2\n3 move 1 2\nend 5 0000000000000001\n",
         "inputs go in frame order"},
        {"an input past the end", head + "inputs 1\n9 move 1 2\nend 5 0000000000000001\n",
         "comes after the last frame"},
        {"cut short", head + "inputs 3\n1 move 1 2\n", "cut short"},
        {"no end line", head + "inputs 0\n", "the end line is missing"},
        {"a short hash", head + "inputs 0\nend 5 12ab\n", "'end' wants FRAMES HASH"},
        {"text after the end", head + "inputs 0\nend 5 0000000000000001\nseed 2\n",
         "text after the end line"},
        {"an unknown option", head + "options --fly\ninputs 0\nend 5 0000000000000001\n",
         "unknown option '--fly'"},
    };
    // Each case overwrites the same file and must meet all four conditions: exit code 2, its own
    // message, one line of error, and no output.
    for (const auto& entry : cases) {
        Write(File("bad.replay"), entry.text);
        const ProgramRun run = Sim("--replay " + Quoted("bad.replay"));
        EXPECT_EQ(run.exitCode, 2) << entry.name << ": " << run.err;
        EXPECT_NE(run.err.find(entry.says), std::string::npos) << entry.name << ": " << run.err;
        EXPECT_EQ(Lines(run.err), 1) << entry.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << entry.name << ": nothing was played";
    }
    // No file of this name is written in this test. Failing to read a file exits with 1, apart
    // from the 2 for one that was read and refused.
    const ProgramRun missing = Sim("--replay " + Quoted("nowhere.replay"));
    EXPECT_EQ(missing.exitCode, 1) << missing.err;
    EXPECT_NE(missing.err.find("cannot read the replay"), std::string::npos) << missing.err;
    EXPECT_EQ(Lines(missing.err), 1) << missing.err;
}

}  // namespace
