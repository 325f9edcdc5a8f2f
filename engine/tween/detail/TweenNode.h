#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

inline constexpr uint32_t kNoTween = UINT32_MAX;

// A callback with an optional owner: once the owner is destroyed it is skipped.
struct TweenCallback {
    std::function<void()> fn;
    ObjectKey owner;
    bool owned = false;

    bool Runnable() const { return fn && (!owned || owner.alive()); }
    void Reset() {
        fn = nullptr;
        owner = {};
        owned = false;
    }
};

template <class T>
struct ValueTrack {
    std::function<T()> get;
    std::function<void(T)> set;
    T start{};
    T end{};
};

struct EulerTrack {
    std::function<Quaternion()> get;
    std::function<void(Quaternion)> set;
    Vector3 end;
    RotateMode mode = RotateMode::Fast;
    Vector3 start;   // read at start-up
    Vector3 change;  // the path in degrees, decided at start-up by the mode
};

using TweenTrack = std::variant<std::monostate, ValueTrack<float>, ValueTrack<int>, ValueTrack<Vector2>,
                                ValueTrack<Vector3>, ValueTrack<Color>, ValueTrack<Quaternion>, EulerTrack>;

// One entry of a sequence's timeline: a nested tween or a callback.
struct SequenceItem {
    uint32_t slot = kNoTween;  // kNoTween for a callback
    double start = 0.0;
    double length = 0.0;
    TweenCallback callback;
};

// One pooled tween. Nodes are never freed while the process runs: a killed node waits until the next
// tween step (no callback of it can still be running then), is cleared and goes back to the pool with
// its storage (strings, item lists) kept for reuse.
struct TweenNode {
    uint32_t slot = kNoTween;
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool isSequence = false;
    uint32_t parent = kNoTween;  // the sequence holding it

    // Settings.
    double duration = 0.0;  // one loop; for a sequence, the timeline's length
    double delay = 0.0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::kDefaultOvershoot;
    bool independent = false;
    bool autoKill = true;
    bool relative = false;
    std::string id;
    ObjectKey target;
    ObjectKey link;

    // Progress.
    double delayElapsed = 0.0;
    double position = 0.0;  // along all loops, delay excluded
    int completedLoops = 0;
    bool started = false;  // start values read
    bool playing = true;
    bool completed = false;
    bool lost = false;         // its target went away or its accessors failed: it writes nothing more
    bool atLoopStart = false;  // a sequence's callbacks at time 0 are still due in this loop
    uint32_t serial = 0;       // bumped by jumps (complete, restart) so an interrupted walk stops

    TweenTrack track;
    std::vector<SequenceItem> items;  // sorted by start, insertion order among equals
    double lastInsert = 0.0;

    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;
};

}  // namespace engine::detail
