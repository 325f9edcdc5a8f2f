#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, Escape, Space, Return, F12 };

// The input of the current frame. Drivers queue raw events at any time; the frame takes a snapshot
// of them at its start. Screen pixels with the origin at the bottom-left.
// Button 0 is the primary pointer: the left mouse button or the first touch.
class Input {
public:
    static Vector3 mousePosition() { return {pointer_.x, pointer_.y, 0.0f}; }
    static bool GetMouseButton(int button) { return Valid(button) && held_[button]; }
    static bool GetMouseButtonDown(int button) { return Valid(button) && down_[button]; }
    static bool GetMouseButtonUp(int button) { return Valid(button) && up_[button]; }
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static Touch GetTouch(int index) { return touches_.at(static_cast<size_t>(index)); }
    static bool GetKeyDown(KeyCode key);
    // The platform's back action (Esc on the desktop) was given this frame.
    static bool backPressed() { return back_; }

    // Driver side.
    static void QueuePointerDown(Vector2 position, int button = 0);
    static void QueuePointerMove(Vector2 position);
    static void QueuePointerUp(Vector2 position, int button = 0);
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void QueueKeyDown(KeyCode key);

    // Called by the frame: applies every queued event to this frame's state.
    static void BeginFrame();

private:
    static bool Valid(int button) { return button >= 0 && button < kButtons; }
    static void Reset();
    friend class Engine;

    static constexpr int kButtons = 3;
    enum class Kind { Down, Move, Up, Touch, Key };
    struct Queued {
        Kind kind;
        Vector2 position;
        int button;
        int fingerId;
        TouchPhase phase;
        KeyCode key;
    };

    static inline Vector2 pointer_{};
    static inline bool held_[kButtons] = {};
    static inline bool down_[kButtons] = {};
    static inline bool up_[kButtons] = {};
    static inline bool back_ = false;
    static inline std::vector<Queued> queue_;
    static inline std::vector<Touch> touches_;
    static inline std::vector<KeyCode> keysDown_;
};

}  // namespace engine
