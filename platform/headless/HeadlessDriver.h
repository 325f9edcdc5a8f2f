#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "platform/headless/InputRecord.h"

namespace engine {

// The driver without a window: fixed frame steps of simulated real time, a virtual screen and
// scripted pointer input. Tests and the simulator run the same frame as the windowed game.
class HeadlessDriver {
public:
    struct Options {
        double frameSeconds = 1.0 / 60.0;
        int screenWidth = 540;
        int screenHeight = 960;
    };

    HeadlessDriver();
    explicit HeadlessDriver(const Options& options);

    double frameSeconds() const { return frameSeconds_; }
    void SetFrameSeconds(double seconds);
    void SetScreenSize(int width, int height);

    // One frame of frameSeconds.
    void Frame();
    void Frames(int count);
    // Frames until at least this much simulated real time has passed (at least one frame when > 0).
    void Step(double seconds);
    // Frames until the condition holds (checked before each frame); false if maxFrames ran out.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    // Frames until the application asks to quit, or maxFrames (-1: no limit). Returns frames run.
    int RunUntilQuit(int maxFrames = -1);

    // Pointer input, taking effect in the next frame.
    void PointerDown(Vector2 screenPoint);
    void PointerMove(Vector2 screenPoint);
    void PointerUp(Vector2 screenPoint);
    // Press, one frame, release, one frame.
    void TapAt(Vector2 screenPoint);
    // Press at from, moves over several frames, release at to (one frame after each event).
    void Drag(Vector2 from, Vector2 to, int steps = 8);

    void TouchBegin(int fingerId, Vector2 screenPoint);
    void TouchMove(int fingerId, Vector2 screenPoint);
    void TouchEnd(int fingerId, Vector2 screenPoint);
    void Touch(int fingerId, TouchPhase phase, Vector2 screenPoint);

    long long framesRun() const { return framesRun_; }

    // Told of every input above and of each change of the frame's time, before it takes effect.
    InputRecorder recorder;

private:
    void Record(InputRecord record);

    double frameSeconds_;
    double owedSeconds_ = 0.0;
    long long framesRun_ = 0;
    double recordedSeconds_ = 0.0;  // the frame time the recorder was last told of
};

}  // namespace engine
