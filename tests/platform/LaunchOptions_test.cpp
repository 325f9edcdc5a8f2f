// The game's command line and the pointer script it makes of the clicks and drags.
#include "platform/sdl/LaunchOptions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/ScriptedPointer.h"

namespace engine {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST(LaunchOptions, DragsAndHoldsAreReadWithTheirDefaultSteps) {
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(LaunchOptions::Parse(Words("--drag 10:270,900:100,400 --hold 40:1,2:3,4:5 --click 3:7,8"), options,
                                     error))
        << error;
    ASSERT_EQ(options.drags.size(), 2u);
    const LaunchOptions::Drag& drag = options.drags[0];
    EXPECT_EQ(drag.frame, 10);
    EXPECT_EQ(drag.from, Vector2(270, 900));
    EXPECT_EQ(drag.to, Vector2(100, 400));
    EXPECT_EQ(drag.steps, 20);
    EXPECT_FALSE(drag.hold);
    EXPECT_EQ(options.drags[1].steps, 5);
    EXPECT_TRUE(options.drags[1].hold);
    EXPECT_TRUE(options.scripted());
    // The drag lets go at 31; the hold arrives at 45 and is never let go of.
    EXPECT_EQ(options.lastFrame(), 45);
    EXPECT_TRUE(options.CheckScript(error)) << error;
}

TEST(LaunchOptions, BadDragsSayWhatTheyWant) {
    const char* cases[] = {
        "--drag 10:1,2",          // no end point
        "--drag 0:1,2:3,4",       // frames count from 1
        "--drag 10:1,2:3,4:0",    // no steps
        "--drag 10:1,2:3,4:",     // an empty step count
        "--drag 10:1,2:3,4:5:6",  // one field too many
        "--hold 10:1,2:-3,4",     // off the window
        "--hold 10:a,2:3,4",
    };
    for (const char* line : cases) {
        LaunchOptions options;
        std::string error;
        EXPECT_FALSE(LaunchOptions::Parse(Words(line), options, error)) << line;
        const std::string name = Words(line)[0];
        EXPECT_EQ(error, name + " wants FRAME:X1,Y1:X2,Y2[:FRAMES] in window pixels with FRAMES from 1, e.g. " +
                             "10:270,900:270,400:30; got '" + Words(line)[1] + "'");
    }
    LaunchOptions options;
    std::string error;
    EXPECT_FALSE(LaunchOptions::Parse({"--hold"}, options, error));
    EXPECT_EQ(error, "--hold needs a value");
}

// Presses the engine would see in one frame with a release, or cut off by the end of the run.
TEST(LaunchOptions, ImpossibleScriptsAreRefusedInOneLine) {
    const struct {
        const char* line;
        const char* error;  // empty: accepted
    } cases[] = {
        // The drag arrives at 14 and lets go at 15.
        {"--drag 10:1,1:5,5:4 --click 16:9,9", ""},
        {"--drag 10:1,1:5,5:4 --click 15:9,9",
         "--click at frame 15 comes while the --drag of frame 10 still has the pointer; it may press from frame 16"},
        {"--click 5:1,1 --click 6:1,1",
         "--click at frame 6 comes while the --click of frame 5 still has the pointer; it may press from frame 7"},
        {"--hold 10:1,1:5,5:4 --drag 15:5,5:9,9", ""},  // carries the held press on at once
        {"--hold 10:1,1:5,5:4 --drag 15:6,6:9,9",
         "--drag at frame 15 comes while the --hold of frame 10 still has the pointer; it may press from frame 16"},
        {"--hold 10:1,1:5,5:4 --click 16:6,6", ""},
        {"--frames 30 --drag 10:1,1:5,5", "--drag at frame 10 ends at frame 31, past the last frame (--frames 30)"},
        {"--frames 30 --hold 10:1,1:5,5", ""},
        {"--frames 30 --hold 11:1,1:5,5", "--hold at frame 11 ends at frame 31, past the last frame (--frames 30)"},
    };
    for (const auto& c : cases) {
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(LaunchOptions::Parse(Words(c.line), options, error)) << c.line << ": " << error;
        EXPECT_EQ(options.CheckScript(error) ? std::string() : error, c.error) << c.line;
    }
}

std::string Describe(const std::vector<ScriptedPointer::Step>& steps) {
    std::string out;
    for (const ScriptedPointer::Step& step : steps) {
        const char* kind = step.kind == ScriptedPointer::Step::Kind::Down ? "down"
                           : step.kind == ScriptedPointer::Step::Kind::Up ? "up"
                                                                          : "move";
        out += std::to_string(step.frame) + " " + kind + " " + std::to_string(static_cast<int>(step.point.x)) + "," +
               std::to_string(static_cast<int>(step.point.y)) + "; ";
    }
    return out;
}

TEST(ScriptedPointer, DragsMoveInEvenStepsAndHoldsLetGoOnlyForAnotherPress) {
    const struct {
        const char* line;
        const char* steps;
    } cases[] = {
        {"--click 3:7,8", "3 move 7,8; 3 down 7,8; 4 up 7,8; "},
        {"--drag 2:0,0:40,80:4",
         "2 move 0,0; 2 down 0,0; 3 move 10,20; 4 move 20,40; 5 move 30,60; 6 move 40,80; 7 up 40,80; "},
        // Held, then carried on from where it stopped, then let go of for a click elsewhere.
        {"--hold 1:0,0:10,0:2 --hold 5:10,0:10,20:2 --click 10:50,50",
         "1 move 0,0; 1 down 0,0; 2 move 5,0; 3 move 10,0; 6 move 10,10; 7 move 10,20; 9 up 10,20; "
         "10 move 50,50; 10 down 50,50; 11 up 50,50; "},
        // Given out of order, played in order.
        {"--click 20:1,1 --drag 2:0,0:0,4:1", "2 move 0,0; 2 down 0,0; 3 move 0,4; 4 up 0,4; 20 move 1,1; 20 down 1,1; 21 up 1,1; "},
    };
    for (const auto& c : cases) {
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(LaunchOptions::Parse(Words(c.line), options, error)) << c.line << ": " << error;
        ASSERT_TRUE(options.CheckScript(error)) << c.line << ": " << error;
        EXPECT_EQ(Describe(ScriptedPointer(options).steps()), c.steps) << c.line;
    }
}

TEST(ScriptedPointer, EachFrameGetsItsOwnStepsOnce) {
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(LaunchOptions::Parse(Words("--drag 2:0,0:40,80:2"), options, error));
    ScriptedPointer pointer(options);
    EXPECT_TRUE(pointer.At(1).empty());
    EXPECT_EQ(pointer.At(2).size(), 2u);  // move there, press
    EXPECT_TRUE(pointer.At(2).empty()) << "already given";
    ASSERT_EQ(pointer.At(4).size(), 1u) << "frame 3 was never asked for: its move is skipped";
    EXPECT_EQ(pointer.At(5)[0].kind, ScriptedPointer::Step::Kind::Up);
}

}  // namespace
}  // namespace engine
