#include "engine/core/detail/Routines.h"

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine::detail {
namespace {

struct Scheduler {
    std::vector<RoutineEntry*> active;  // in start order; dead entries wait for the sweep
    std::vector<std::unique_ptr<RoutineEntry>> pool;
    std::vector<RoutineEntry*> spare;
    uint64_t nextId = 1;
    bool sweepNeeded = false;
};

Scheduler& scheduler() {
    // Never destroyed, like the lifecycle's books: routine frames may be freed during exit.
    static auto* instance = new Scheduler();
    return *instance;
}

RoutineEntry* Acquire() {
    auto& s = scheduler();
    if (s.spare.empty()) {
        s.pool.push_back(std::make_unique<RoutineEntry>());
        return s.pool.back().get();
    }
    RoutineEntry* entry = s.spare.back();
    s.spare.pop_back();
    *entry = RoutineEntry{};
    return entry;
}

}  // namespace

Coroutine Routines::Start(Behaviour* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!owner->gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + owner->gameObject()->name +
                        "' is inactive.");
        handle.destroy();
        return {};
    }
    auto& s = scheduler();
    RoutineEntry* entry = Acquire();
    entry->id = s.nextId++;
    entry->owner = ObjectKey::Of(owner);
    entry->root = handle;
    entry->current = handle;
    handle.promise().entry = entry;
    s.active.push_back(entry);
    const Coroutine result{entry->id};
    Resume(entry);  // the body runs at once, up to its first wait
    return result;
}

void Routines::Resume(RoutineEntry* entry) {
    entry->wait = WaitKind::None;
    entry->running = true;
    entry->current.resume();
    entry->running = false;
    if (entry->finished || entry->stopped) Kill(entry);
}

void Routines::Kill(RoutineEntry* entry) {
    if (entry->dead) return;
    if (entry->running) {
        // Stopped from inside its own body: it ends at its next wait.
        entry->stopped = true;
        return;
    }
    entry->dead = true;
    Routine::Handle root = entry->root;
    entry->root = {};
    scheduler().sweepNeeded = true;
    if (root) root.destroy();
}

void Routines::Stop(const Behaviour* owner, Coroutine coroutine) {
    if (!coroutine) return;
    const ObjectKey key = ObjectKey::Of(owner);
    for (RoutineEntry* entry : scheduler().active)
        if (entry->id == coroutine.id && entry->owner == key) Kill(entry);
}

void Routines::StopAll(const Behaviour* owner) {
    const ObjectKey key = ObjectKey::Of(owner);
    // Index loop: destroying a frame runs destructors that may touch the scheduler.
    auto& active = scheduler().active;
    for (size_t i = 0; i < active.size(); ++i)
        if (!active[i]->dead && active[i]->owner == key) Kill(active[i]);
}

bool Routines::Ready(const RoutineEntry* entry, WaitKind pass) {
    if (entry->dead || entry->running) return false;
    if (pass == WaitKind::EndOfFrame) return entry->wait == WaitKind::EndOfFrame;
    if (entry->suspendFrame >= Time::frameCount()) return false;  // waits begun this frame go on to the next
    // A little slack for the sums of float frame times that should land on a deadline exactly.
    constexpr double kSlack = 1e-6;
    switch (entry->wait) {
        case WaitKind::Frame: return true;
        case WaitKind::Seconds: return Time::timeAsDouble() + kSlack >= entry->deadline;
        case WaitKind::SecondsRealtime: return Time::unscaledTimeAsDouble() + kSlack >= entry->deadline;
        case WaitKind::Until: return entry->predicate(entry->context);
        case WaitKind::While: return !entry->predicate(entry->context);
        default: return false;
    }
}

void Routines::ResumeFrameWaits() {
    auto& active = scheduler().active;
    // Routines started during the pass wait from this frame, so only those present at its start run.
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* entry = active[i];
        if (Ready(entry, WaitKind::Frame)) Resume(entry);
    }
    Sweep();
}

void Routines::ResumeEndOfFrame() {
    auto& active = scheduler().active;
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* entry = active[i];
        if (Ready(entry, WaitKind::EndOfFrame)) Resume(entry);
    }
    Sweep();
}

void Routines::Sweep() {
    auto& s = scheduler();
    if (!s.sweepNeeded) return;
    size_t kept = 0;
    for (RoutineEntry* entry : s.active) {
        if (entry->dead) {
            s.spare.push_back(entry);
        } else {
            s.active[kept++] = entry;
        }
    }
    s.active.resize(kept);
    s.sweepNeeded = false;
}

size_t Routines::runningCount() {
    size_t count = 0;
    for (RoutineEntry* entry : scheduler().active) count += entry->dead ? 0 : 1;
    return count;
}

void Routines::Reset() {
    auto& s = scheduler();
    for (size_t i = 0; i < s.active.size(); ++i) {
        s.active[i]->running = false;
        Kill(s.active[i]);
    }
    s.sweepNeeded = true;
    Sweep();
}

}  // namespace engine::detail
