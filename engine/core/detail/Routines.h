#pragma once

#include <coroutine>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Behaviour;
}

namespace engine::detail {

// One running routine: the root coroutine frame, the frame currently suspended (a nested routine's
// when one is being awaited) and what it waits for.
struct RoutineEntry {
    uint64_t id = 0;
    ObjectKey owner;
    Routine::Handle root;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    int suspendFrame = 0;
    double deadline = 0.0;
    bool (*predicate)(void*) = nullptr;
    void* context = nullptr;
    bool running = false;
    bool finished = false;
    bool stopped = false;
    bool dead = false;
};

// The scheduler of timed routines.
class Routines {
public:
    static Coroutine Start(Behaviour* owner, Routine routine);
    static void Stop(const Behaviour* owner, Coroutine coroutine);
    static void StopAll(const Behaviour* owner);

    // Step of the frame after Update: frame, game-clock, real-time and predicate waits.
    static void ResumeFrameWaits();
    // The last step of the frame.
    static void ResumeEndOfFrame();

    static size_t runningCount();
    static void Reset();

private:
    static void Resume(RoutineEntry* entry);
    static void Kill(RoutineEntry* entry);
    static bool Ready(const RoutineEntry* entry, WaitKind pass);
    static void Sweep();
};

}  // namespace engine::detail
