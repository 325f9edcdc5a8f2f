/*
 * Runs the application frame by frame without a window and feeds it scripted input. Each input is
 * first reported to the recorder, if one is set, and then queued, so a frame must run before the
 * game reacts. The tap, drag and run helpers are built from these single inputs and Frame, which
 * also counts the frames that stamp the records.
 */
#include "platform/headless/HeadlessDriver.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"

namespace engine {

HeadlessDriver::HeadlessDriver() : HeadlessDriver(Options{}) {}

// The setter runs again over the initialised value to replace a frame time that is not positive.
// No recorder is set yet, so this first screen size goes unreported.
HeadlessDriver::HeadlessDriver(const Options& options) : frameSeconds_(options.frameSeconds) {
    SetFrameSeconds(options.frameSeconds);
    SetScreenSize(options.screenWidth, options.screenHeight);
}

void HeadlessDriver::SetFrameSeconds(double seconds) { frameSeconds_ = seconds > 0.0 ? seconds : 1.0 / 60.0; }

void HeadlessDriver::SetScreenSize(int width, int height) {
    Record({.kind = InputRecord::Kind::ScreenSize, .width = width, .height = height});
    Screen::SetSize(width, height);
}

void HeadlessDriver::Record(InputRecord record) {
    if (!recorder) return;
    record.frame = framesRun_;
    recorder(record);
}

void HeadlessDriver::Frame() {
    // The recorded time starts at 0 and a frame time is above 0, so the first frame with a
    // recorder reports it. Several changes between two frames give one record.
    if (recorder && frameSeconds_ != recordedSeconds_) {
        recordedSeconds_ = frameSeconds_;
        Record({.kind = InputRecord::Kind::FrameSeconds, .seconds = frameSeconds_});
    }
    Application::Frame(frameSeconds_);
    ++framesRun_;
}

void HeadlessDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void HeadlessDriver::Step(double seconds) {
    // Time owed carries over, so many short steps add up to the same frames as one long one.
    owedSeconds_ += seconds;
    // The small tolerance keeps rounding residue from costing an extra frame. At 1/60 s, a step of
    // 0.02 s runs two frames and leaves about -0.013 s, so a following step of 0.01 s runs none.
    while (owedSeconds_ > frameSeconds_ * 1e-6) {
        Frame();
        owedSeconds_ -= frameSeconds_;
    }
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Frame();
    }
    // Looks once more after the last frame, which may have met the condition.
    return condition();
}

int HeadlessDriver::RunUntilQuit(int maxFrames) {
    int frames = 0;
    while (!Application::quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        Frame();
        ++frames;
    }
    return frames;
}

void HeadlessDriver::PointerDown(Vector2 screenPoint) {
    Record({.kind = InputRecord::Kind::PointerDown, .point = screenPoint});
    Input::QueuePointerDown(screenPoint);
}

void HeadlessDriver::PointerMove(Vector2 screenPoint) {
    Record({.kind = InputRecord::Kind::PointerMove, .point = screenPoint});
    Input::QueuePointerMove(screenPoint);
}

void HeadlessDriver::PointerUp(Vector2 screenPoint) {
    Record({.kind = InputRecord::Kind::PointerUp, .point = screenPoint});
    Input::QueuePointerUp(screenPoint);
}

void HeadlessDriver::TapAt(Vector2 screenPoint) {
    PointerDown(screenPoint);
    Frame();
    PointerUp(screenPoint);
    Frame();
}

// The default 8 steps run 10 frames: one for the press, eight for the moves and one for the
// release.
void HeadlessDriver::Drag(Vector2 from, Vector2 to, int steps) {
    steps = steps < 1 ? 1 : steps;
    PointerDown(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        PointerMove(from + (to - from) * t);
        Frame();
    }
    PointerUp(to);
    Frame();
}

void HeadlessDriver::Touch(int fingerId, TouchPhase phase, Vector2 p) {
    Record({.kind = InputRecord::Kind::Touch, .point = p, .finger = fingerId, .phase = phase});
    Input::QueueTouch(fingerId, phase, p);
}

void HeadlessDriver::TouchBegin(int fingerId, Vector2 p) { Touch(fingerId, TouchPhase::Began, p); }
void HeadlessDriver::TouchMove(int fingerId, Vector2 p) { Touch(fingerId, TouchPhase::Moved, p); }
void HeadlessDriver::TouchEnd(int fingerId, Vector2 p) { Touch(fingerId, TouchPhase::Ended, p); }

}  // namespace engine
