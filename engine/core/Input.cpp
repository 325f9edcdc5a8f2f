/*
 * Collects raw input events in one queue and turns them into the state of a single frame. The
 * Queue functions only append, so an event shows in the getters after the next BeginFrame, not
 * before. BeginFrame first drops what belonged to the last frame, then replays the queue in
 * arrival order. Held buttons, the pointer position and live touches carry over between frames;
 * button edges, the back flag and pressed keys last for one.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(KeyCode key) { return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end(); }

void Input::QueuePointerDown(Vector2 position, int button) {
    queue_.push_back({Kind::Down, position, button, 0, TouchPhase::Began, KeyCode::None});
}
void Input::QueuePointerMove(Vector2 position) {
    queue_.push_back({Kind::Move, position, 0, 0, TouchPhase::Moved, KeyCode::None});
}
void Input::QueuePointerUp(Vector2 position, int button) {
    queue_.push_back({Kind::Up, position, button, 0, TouchPhase::Ended, KeyCode::None});
}
void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    queue_.push_back({Kind::Touch, position, 0, fingerId, phase, KeyCode::None});
}
void Input::QueueKeyDown(KeyCode key) { queue_.push_back({Kind::Key, {}, 0, 0, TouchPhase::Began, key}); }

namespace {

Touch* FindTouch(std::vector<Touch>& touches, int fingerId) {
    for (Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

}  // namespace

void Input::BeginFrame() {
    // Room for a busy frame's events up front, so the first taps of a run do not allocate.
    if (queue_.capacity() == 0) {
        queue_.reserve(64);
        touches_.reserve(10);
        keysDown_.reserve(8);
    }
    // Only the edges are cleared here. held_ is left alone, so a button pressed in an earlier
    // frame reads as held until its Up event is replayed.
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    back_ = false;
    keysDown_.clear();
    // Touches that ended last frame are gone; the rest are stationary until an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // A press and release of button 0 within one frame leaves down_[0] and up_[0] true and
    // held_[0] false, so a quick tap is still seen.
    for (const Queued& e : queue_) {
        switch (e.kind) {
            case Kind::Down:
                pointer_ = e.position;
                if (Valid(e.button)) {
                    down_[e.button] = true;
                    held_[e.button] = true;
                }
                break;
            case Kind::Move: pointer_ = e.position; break;
            case Kind::Up:
                pointer_ = e.position;
                if (Valid(e.button)) {
                    up_[e.button] = true;
                    held_[e.button] = false;
                }
                break;
            case Kind::Touch: {
                Touch* t = FindTouch(touches_, e.fingerId);
                if (!t) {
                    touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
                    break;
                }
                // Movement adds up over the frame: events at x 14 and 20 for a touch last at 10
                // give 4 + 6 = 10. The delta must be taken before position is overwritten.
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                // A touch that began this frame keeps saying so until it ends.
                if (t->phase != TouchPhase::Began || e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
                    t->phase = e.phase;
                break;
            }
            case Kind::Key:
                keysDown_.push_back(e.key);
                if (e.key == KeyCode::Escape) back_ = true;
                break;
        }
    }
    // clear() keeps the capacity, so the reserve branch above is not taken again.
    queue_.clear();
}

void Input::Reset() {
    pointer_ = {};
    std::fill(std::begin(held_), std::end(held_), false);
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    back_ = false;
    queue_.clear();
    touches_.clear();
    keysDown_.clear();
}

}  // namespace engine
