#pragma once

#include <functional>

#include "engine/core/Input.h"
#include "engine/math/Vector2.h"

namespace engine {

// One thing from outside that reached the game through a driver, with the number of frames run before
// it: what a replay needs to feed the same frames the same way. Both drivers report their input in
// this form to whoever records it.
struct InputRecord {
    enum class Kind {
        FrameSeconds,
        PointerDown,
        PointerMove,
        PointerUp,
        Touch,
        Key,
        ScreenSize,
        Pause,
        Focus
    };

    Kind kind = Kind::FrameSeconds;
    long long frame = 0;  // frames run before this input; it takes effect in the next one
    Vector2 point{};      // pointer and touch input, engine pixels
    int button = 0;       // pointer down and up
    int finger = 0;       // touch
    TouchPhase phase = TouchPhase::Began;
    KeyCode key = KeyCode::None;
    int width = 0;  // screen size
    int height = 0;
    bool on = false;       // pause: paused; focus: focused
    double seconds = 0.0;  // frame seconds: the real time of every frame from here on
};

using InputRecorder = std::function<void(const InputRecord&)>;

}  // namespace engine
