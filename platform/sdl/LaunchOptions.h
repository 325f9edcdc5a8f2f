#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// The game's command line. Frames count from 1 (the first frame run). Scripted clicks and drags are in
// window pixels from the top-left, as a screenshot shows them.
struct LaunchOptions {
    struct Capture {
        long long frame = 0;
        std::filesystem::path file;
    };
    struct Click {
        long long frame = 0;
        Vector2 point;
    };
    // Pressed at `from` on `frame`, moved in even steps to `to` over the next `steps` frames and
    // released a frame after arriving; a held drag stays pressed at `to` (see ScriptedPointer).
    struct Drag {
        long long frame = 0;
        Vector2 from;
        Vector2 to;
        long long steps = 20;
        bool hold = false;
        long long arrival() const { return frame + steps; }
    };

    int width = 540;
    int height = 960;
    long long frames = -1;  // -1: until the window closes
    std::vector<Capture> screenshots;
    std::vector<Click> clicks;
    std::vector<Drag> drags;
    bool help = false;
    bool version = false;

    // A scripted run (a frame count, captures or clicks) steps the game at a fixed 1/60 s in a hidden
    // window, so the same arguments give the same pictures.
    bool scripted() const { return frames >= 0 || !screenshots.empty() || !clicks.empty() || !drags.empty(); }
    // The frame after which the run ends: --frames, else the last scripted capture, click or drag
    // release, or held drag's arrival (a hidden window has no one to close it); -1 for an ordinary run.
    long long lastFrame() const;

    // False with a message saying what was wrong and what is expected. A repeated --size or --frames
    // takes its last value.
    static bool Parse(const std::vector<std::string>& arguments, LaunchOptions& options, std::string& error);
    // False with a message for a capture, click or drag past --frames, which would silently never
    // happen, and for a press that comes while the pointer is still busy with an earlier one.
    bool CheckScript(std::string& error) const;
    static std::string Usage();
};

}  // namespace engine
