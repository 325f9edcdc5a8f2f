/*
 * Plays a replay's inputs back through a headless driver. Before each frame, the inputs with that
 * frame's number are applied in list order, through the engine's input and application calls or on
 * the driver itself, and then the frame runs. Seed, screen, speed and options are not read here,
 * so they have to be in place before the call.
 */
#include "app/zd-sim/ReplayPlayer.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"

namespace sim {
namespace {

using Kind = engine::InputRecord::Kind;

void Apply(const engine::InputRecord& input, engine::HeadlessDriver& driver) {
    switch (input.kind) {
        case Kind::FrameSeconds:
            driver.SetFrameSeconds(input.seconds);
            break;
        case Kind::PointerDown:
            engine::Input::QueuePointerDown(input.point, input.button);
            break;
        case Kind::PointerMove:
            engine::Input::QueuePointerMove(input.point);
            break;
        case Kind::PointerUp:
            engine::Input::QueuePointerUp(input.point, input.button);
            break;
        case Kind::Touch:
            engine::Input::QueueTouch(input.finger, input.phase, input.point);
            break;
        case Kind::Key:
            engine::Input::QueueKeyDown(input.key);
            break;
        case Kind::ScreenSize:
            driver.SetScreenSize(input.width, input.height);
            break;
        case Kind::Pause:
            engine::Application::RaisePause(input.on);
            break;
        case Kind::Focus:
            engine::Application::RaiseFocus(input.on);
            break;
    }
}

}  // namespace

void PlayReplay(const Replay& replay, engine::HeadlessDriver& driver) {
    size_t next = 0;
    for (long long frame = 0; frame < replay.frames; ++frame) {
        // One forward index is enough because the list is in ascending frame order; an entry with
        // a lower frame than the one before it would hold up all that follow.
        for (; next < replay.inputs.size() && replay.inputs[next].frame == frame; ++next)
            Apply(replay.inputs[next], driver);
        driver.Frame();
    }
}

}  // namespace sim
