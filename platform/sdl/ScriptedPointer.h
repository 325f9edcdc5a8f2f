#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "platform/sdl/LaunchOptions.h"

namespace engine {

// The launch's scripted clicks and drags as one pointer's presses, moves and releases, frame by frame,
// in window pixels. A click presses on its frame and lets go on the next. A drag presses, moves in
// even steps and lets go a frame after arriving. A held drag stays pressed where it arrived: a later
// drag or hold that starts from that very point carries the same press on (so one press can stop in
// several places), and any other press first lets go of it, a frame before its own.
class ScriptedPointer {
public:
    struct Step {
        enum class Kind { Move, Down, Up };
        long long frame = 0;
        Kind kind = Kind::Move;
        Vector2 point;
    };

    explicit ScriptedPointer(const LaunchOptions& options);

    // False with a message naming the press that comes while the pointer is still busy with an
    // earlier one (the engine sees one frame's presses and releases together, so they would be lost).
    static bool Check(const LaunchOptions& options, std::string& error);

    // The steps of that frame, in order. Frames are asked for in increasing order.
    std::span<const Step> At(long long frame);
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
};

}  // namespace engine
