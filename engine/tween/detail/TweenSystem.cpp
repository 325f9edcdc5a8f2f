#include "engine/tween/detail/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine::detail {
namespace {

constexpr double kEndless = std::numeric_limits<double>::infinity();

// Nodes live behind stable pointers: a callback may create tweens (growing the table) while a node's
// update is on the stack.
std::vector<std::unique_ptr<TweenNode>> nodes;
std::vector<uint32_t> freeSlots;
std::vector<uint32_t> roots;

// One pass of the playhead, started from a root. Callbacks may kill the root or make it jump
// (complete, restart); the pass then stops where it is.
struct Walk {
    TweenNode* root;
    uint32_t serial;
    bool callbacks;

    bool Interrupted() const { return root->killed || root->serial != serial; }
    Walk Silent() const { return {root, serial, false}; }
};

TweenNode& NodeAt(uint32_t slot) { return *nodes[slot]; }

bool TargetsAlive(const TweenNode& n) {
    return (n.target.empty() || n.target.alive()) && (n.link.empty() || n.link.alive());
}

// Game code runs inside tweens (accessors, callbacks); a throw is logged and the frame goes on.
template <class F>
bool Guarded(const char* what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Tween ") + what + " threw: " + e.what());
    } catch (...) {
        Debug::LogError(std::string("Tween ") + what + " threw an unknown exception");
    }
    return false;
}

void Fire(const TweenNode& n, TweenCallback& callback, const char* what) {
    if (!callback.Runnable() || n.lost || !TargetsAlive(n)) return;
    // Moved out while it runs: a callback that replaces itself does not destroy the running function, and
    // one that makes its tween jump (Complete from on-update) is not re-entered.
    std::function<void()> fn = std::move(callback.fn);
    callback.fn = nullptr;
    Guarded(what, fn);
    if (!callback.fn) callback.fn = std::move(fn);
}

bool Finite(const TweenNode& n) { return n.loops >= 0; }

int RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    rounded = std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                         static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(rounded);
}

// Reads the start values (and settles the end of relative and rotation tweens).
struct StartReader {
    bool relative;

    void operator()(std::monostate&) const {}
    template <class T>
    void operator()(ValueTrack<T>& track) const {
        track.start = track.get();
        if (!relative) return;
        if constexpr (std::is_same_v<T, Quaternion>) {
            track.end = track.start * track.end;
        } else {
            track.end = track.start + track.end;
        }
    }
    void operator()(EulerTrack& track) const {
        track.start = track.get().eulerAngles();
        if (relative) {
            track.change = track.end;
        } else if (track.mode == RotateMode::FastBeyond360) {
            track.change = track.end - track.start;
        } else {
            track.change = {Mathf::DeltaAngle(track.start.x, track.end.x),
                            Mathf::DeltaAngle(track.start.y, track.end.y),
                            Mathf::DeltaAngle(track.start.z, track.end.z)};
        }
    }
};

// Writes the value at an eased fraction; the two ends are written exactly.
struct ValueWriter {
    float eased;
    bool atStart;
    bool atEnd;

    void operator()(std::monostate&) const {}
    template <class T>
    void operator()(ValueTrack<T>& track) const {
        if (atEnd) return track.set(track.end);
        if (atStart) return track.set(track.start);
        if constexpr (std::is_same_v<T, float>) {
            track.set(Mathf::LerpUnclamped(track.start, track.end, eased));
        } else if constexpr (std::is_same_v<T, int>) {
            const double from = track.start;
            track.set(RoundHalfEven(from + (static_cast<double>(track.end) - from) * eased));
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            track.set(Quaternion::Slerp(track.start, track.end, eased));
        } else {
            track.set(T::LerpUnclamped(track.start, track.end, eased));
        }
    }
    void operator()(EulerTrack& track) const {
        const float k = atEnd ? 1.0f : (atStart ? 0.0f : eased);
        track.set(Quaternion::Euler(track.start + track.change * k));
    }
};

// false when the node can write nothing (target gone, accessor failed).
bool Startup(TweenNode& n) {
    n.started = true;
    if (n.isSequence) {
        n.atLoopStart = true;
        return true;
    }
    if (!TargetsAlive(n)) {
        n.lost = true;
        return false;
    }
    if (!Guarded("getter", [&] { std::visit(StartReader{n.relative}, n.track); })) n.lost = true;
    return !n.lost;
}

void WriteAt(TweenNode& n, double fraction) {
    if (n.lost) return;
    if (!TargetsAlive(n)) {
        n.lost = true;
        return;
    }
    const float t = static_cast<float>(fraction);
    const bool atStart = t <= 0.0f;
    const bool atEnd = t >= 1.0f;
    const float eased = atStart ? 0.0f : (atEnd ? 1.0f : Easing::Evaluate(n.ease, t, n.overshoot));
    if (!Guarded("setter", [&] { std::visit(ValueWriter{eased, atStart, atEnd}, n.track); })) n.lost = true;
}

// Loops finished at a position of a value tween with a positive duration.
int LoopsDoneAt(const TweenNode& n, double position) {
    if (Finite(n) && position >= n.duration * n.loops) return n.loops;
    return static_cast<int>(
        std::min(std::floor(position / n.duration), static_cast<double>(std::numeric_limits<int>::max())));
}

// The fraction of one loop a value tween shows at a position, yoyo loops mirrored.
double FractionAt(const TweenNode& n, double position) {
    int loop = 0;
    double local = 0.0;
    if (Finite(n) && position >= n.duration * n.loops) {
        loop = n.loops - 1;
        local = n.duration;
    } else {
        loop = LoopsDoneAt(n, position);
        local = std::clamp(position - loop * n.duration, 0.0, n.duration);
    }
    const double fraction = local / n.duration;
    return n.loopType == LoopType::Yoyo && loop % 2 == 1 ? 1.0 - fraction : fraction;
}

// The sequence's own time inside loop k at local time u: mirrored on yoyo loops, then eased.
double InnerTime(const TweenNode& n, int loop, double local) {
    double tau = n.loopType == LoopType::Yoyo && loop % 2 == 1 ? n.duration - local : local;
    if (n.ease != Ease::Linear && n.duration > 0.0) {
        tau = n.duration * Easing::Evaluate(n.ease, static_cast<float>(tau / n.duration), n.overshoot);
    }
    return tau;
}

bool Goto(TweenNode& n, double to, const Walk& walk, bool forward);

// Back to the start values, silently; start values already read are kept.
void Rewind(TweenNode& n);

void RewindChildren(TweenNode& sequence) {
    for (size_t i = sequence.items.size(); i-- > 0;) {
        const SequenceItem& item = sequence.items[i];
        if (item.slot == kNoTween) continue;
        TweenNode& child = NodeAt(item.slot);
        if (child.started && !child.lost) Rewind(child);
    }
}

void Rewind(TweenNode& n) {
    if (n.isSequence) {
        RewindChildren(n);
        n.atLoopStart = true;
    } else {
        WriteAt(n, 0.0);
    }
    n.position = 0.0;
    n.completedLoops = 0;
    n.completed = false;
}

// Moves a sequence's inner playhead from a to b, driving its items and passing its callbacks.
// includeFrom: callbacks placed exactly at a are due as well (the start of a loop).
bool MoveSequence(TweenNode& seq, double a, double b, const Walk& walk, bool includeFrom) {
    auto& items = seq.items;
    if (b >= a) {
        for (size_t i = 0; i < items.size(); ++i) {
            SequenceItem& item = items[i];
            if (item.slot == kNoTween) {
                const bool passed = (item.start > a || (includeFrom && item.start >= a)) && item.start <= b;
                if (passed && walk.callbacks) {
                    Fire(seq, item.callback, "callback");
                    if (walk.Interrupted()) return false;
                }
                continue;
            }
            if (b < item.start) continue;
            TweenNode& child = NodeAt(item.slot);
            if (child.lost) continue;
            const double to = std::min(b - item.start, item.length);
            const bool unchanged =
                child.started && to == child.position && (child.completed || to < item.length);
            if (unchanged) continue;
            if (!child.started) {
                if (!Startup(child)) continue;
                if (walk.callbacks) Fire(child, child.onStart, "on-start");
                if (walk.Interrupted()) return false;
            }
            if (!Goto(child, to, walk, true)) return false;
        }
        return true;
    }
    for (size_t i = items.size(); i-- > 0;) {
        SequenceItem& item = items[i];
        if (item.slot == kNoTween) {
            if (walk.callbacks && item.start < a && item.start >= b) {
                Fire(seq, item.callback, "callback");
                if (walk.Interrupted()) return false;
            }
            continue;
        }
        TweenNode& child = NodeAt(item.slot);
        if (!child.started || child.lost) continue;
        const double to = std::clamp(b - item.start, 0.0, item.length);
        // Unmoved items stay as they are, except an instantaneous one passed backwards: it is due again.
        const bool passedInstant = item.length == 0.0 && child.completed && b <= item.start;
        if (to > child.position || (to == child.position && !passedInstant)) continue;
        if (!Goto(child, to, walk, false)) return false;
    }
    return true;
}

// After a node's values are written: on-update, then one on-step-complete per finished loop, then
// on-complete.
bool AnnounceProgress(TweenNode& n, int loopsBefore, bool wasComplete, const Walk& walk, bool forward) {
    if (!walk.callbacks) return !walk.Interrupted();
    Fire(n, n.onUpdate, "on-update");
    if (walk.Interrupted()) return false;
    if (forward) {
        for (int i = loopsBefore; i < n.completedLoops; ++i) {
            Fire(n, n.onStepComplete, "on-step-complete");
            if (walk.Interrupted()) return false;
        }
    }
    if (n.completed && !wasComplete) {
        Fire(n, n.onComplete, "on-complete");
        if (walk.Interrupted()) return false;
    }
    return true;
}

bool GotoValue(TweenNode& n, double to, const Walk& walk, bool forward) {
    const int before = n.completedLoops;
    const bool wasComplete = n.completed;
    to = std::clamp(to, 0.0, TweenSystem::FullDuration(n));
    n.position = to;
    if (n.duration <= 0.0) {
        // Instantaneous: a finite tween finishes all its loops at once, an endless one one per update.
        if (forward) {
            n.completedLoops = Finite(n) ? n.loops : before + 1;
            n.completed = Finite(n);
            const bool evenYoyo = n.loopType == LoopType::Yoyo && n.completedLoops % 2 == 0;
            WriteAt(n, evenYoyo ? 0.0 : 1.0);
        } else {
            n.completedLoops = 0;
            n.completed = false;
            WriteAt(n, 0.0);
        }
    } else {
        n.completedLoops = LoopsDoneAt(n, to);
        n.completed = Finite(n) && to >= TweenSystem::FullDuration(n);
        WriteAt(n, FractionAt(n, to));
    }
    return AnnounceProgress(n, before, wasComplete, walk, forward);
}

bool GotoSequenceForward(TweenNode& n, double to, const Walk& walk) {
    const double d = n.duration;
    // The loop index is carried in completedLoops, never recomputed from the position, so rounding
    // at a loop boundary cannot replay a loop.
    do {
        const int loop = n.completedLoops;
        const double loopStart = loop * d;
        const double loopEnd = (loop + 1) * d;
        const double segmentEnd = std::min(to, loopEnd);
        const double a = InnerTime(n, loop, std::max(0.0, n.position - loopStart));
        const double b = InnerTime(n, loop, segmentEnd - loopStart);
        const bool includeFrom = n.atLoopStart;
        n.atLoopStart = false;
        if (!MoveSequence(n, a, b, walk, includeFrom)) return false;
        n.position = segmentEnd;
        if (segmentEnd < loopEnd) break;
        n.completedLoops = loop + 1;
        if (Finite(n) && n.completedLoops >= n.loops) {
            n.completed = true;
            break;
        }
        if (n.loopType == LoopType::Restart) {
            RewindChildren(n);
            n.atLoopStart = true;
        }
    } while (n.position < to);
    return true;
}

// Only a nested sequence goes back (its parent plays a yoyo loop backwards).
bool GotoSequenceBackward(TweenNode& n, double to, const Walk& walk) {
    const double d = n.duration;
    n.completed = false;
    while (n.position > to) {
        const int loop = std::min(n.completedLoops, Finite(n) ? n.loops - 1 : n.completedLoops);
        const double loopStart = loop * d;
        const double segmentEnd = std::max(to, loopStart);
        const double a = InnerTime(n, loop, n.position - loopStart);
        const double b = InnerTime(n, loop, segmentEnd - loopStart);
        if (!MoveSequence(n, a, b, walk, false)) return false;
        n.position = segmentEnd;
        n.completedLoops = loop;
        if (segmentEnd > loopStart || loop == 0) break;
        // Into the end of the previous loop: a restart loop's items are carried to its end silently.
        n.completedLoops = loop - 1;
        if (n.loopType == LoopType::Restart && !MoveSequence(n, 0.0, d, walk.Silent(), false)) return false;
    }
    return true;
}

bool GotoSequence(TweenNode& n, double to, const Walk& walk, bool forward) {
    const int before = n.completedLoops;
    const bool wasComplete = n.completed;
    to = std::clamp(to, 0.0, TweenSystem::FullDuration(n));
    if (n.duration <= 0.0) {
        if (forward) {
            if (!MoveSequence(n, 0.0, 0.0, walk, true)) return false;
            n.completedLoops = Finite(n) ? n.loops : before + 1;
            n.completed = Finite(n);
        } else {
            RewindChildren(n);
            n.completedLoops = 0;
            n.completed = false;
            n.atLoopStart = true;
        }
        n.position = 0.0;
    } else if (forward) {
        if (n.completed) return true;
        if (!GotoSequenceForward(n, to, walk)) return false;
    } else {
        if (!GotoSequenceBackward(n, to, walk)) return false;
    }
    return AnnounceProgress(n, before, wasComplete, walk, forward);
}

bool Goto(TweenNode& n, double to, const Walk& walk, bool forward) {
    return n.isSequence ? GotoSequence(n, to, walk, forward) : GotoValue(n, to, walk, forward);
}

void MarkKilled(TweenNode& n) {
    n.killed = true;
    n.playing = false;
    ++n.generation;  // every handle to it goes inert now; the slot itself is reused after the next step
    for (const SequenceItem& item : n.items) {
        if (item.slot != kNoTween) MarkKilled(NodeAt(item.slot));
    }
}

void AnnounceKill(TweenNode& n) {
    for (const SequenceItem& item : n.items) {
        if (item.slot != kNoTween) AnnounceKill(NodeAt(item.slot));
    }
    Fire(n, n.onKill, "on-kill");
}

void Recycle(TweenNode& n) {
    for (const SequenceItem& item : n.items) {
        if (item.slot != kNoTween) Recycle(NodeAt(item.slot));
    }
    n.inUse = false;
    n.killed = true;
    n.track = std::monostate{};
    n.items.clear();
    n.id.clear();
    n.target = {};
    n.link = {};
    n.parent = kNoTween;
    n.onStart.Reset();
    n.onUpdate.Reset();
    n.onStepComplete.Reset();
    n.onComplete.Reset();
    n.onKill.Reset();
    freeSlots.push_back(n.slot);
}

// Drops killed and nested entries from the root list and returns killed nodes to the pool. Runs at the
// start of the tween step, when no tween code is on the stack.
void Compact() {
    size_t kept = 0;
    for (uint32_t slot : roots) {
        TweenNode& n = NodeAt(slot);
        // Recycled earlier in this pass with the sequence that held it (an item made after its
        // sequence stands after it here): freeing it again would hand its slot out twice.
        if (!n.inUse) continue;
        if (n.parent != kNoTween) continue;  // now driven by its sequence
        if (n.killed) {
            Recycle(n);
            continue;
        }
        roots[kept++] = slot;
    }
    roots.resize(kept);
}

void Initialize(TweenNode& n, bool isSequence) {
    n.inUse = true;
    n.killed = false;
    n.isSequence = isSequence;
    n.parent = kNoTween;
    n.duration = 0.0;
    n.delay = 0.0;
    n.loops = 1;
    n.loopType = LoopType::Restart;
    n.ease = isSequence ? Ease::Linear : Ease::OutQuad;
    n.overshoot = Easing::kDefaultOvershoot;
    n.independent = false;
    n.autoKill = true;
    n.relative = false;
    n.delayElapsed = 0.0;
    n.position = 0.0;
    n.completedLoops = 0;
    n.started = false;
    n.playing = true;
    n.completed = false;
    n.lost = false;
    n.atLoopStart = false;
    n.lastInsert = 0.0;
}

void KillSilently(TweenNode& n) {
    if (!n.killed) MarkKilled(n);
}

// From the delay to the end: false if the walk was interrupted or the tween cannot play.
bool BeginIfNeeded(TweenNode& n, const Walk& walk) {
    if (n.started) return true;
    if (!Startup(n)) {
        KillSilently(n);
        return false;
    }
    Fire(n, n.onStart, "on-start");
    return !walk.Interrupted();
}

void Advance(TweenNode& n, double delta) {
    if (!n.playing || n.completed) return;
    if (n.delayElapsed < n.delay) {
        n.delayElapsed += delta;
        if (n.delayElapsed < n.delay) return;
        delta = n.delayElapsed - n.delay;
        n.delayElapsed = n.delay;
    }
    const Walk walk{&n, n.serial, true};
    if (n.started && delta <= 0.0) return;
    if (!BeginIfNeeded(n, walk)) return;
    if (!Goto(n, n.position + delta, walk, true)) return;
    if (n.completed && n.autoKill) TweenSystem::Kill(n, false);
}

// Jumps to the end with every callback on the way; false if interrupted.
bool JumpToEnd(TweenNode& n) {
    ++n.serial;
    const Walk walk{&n, n.serial, true};
    n.delayElapsed = n.delay;
    if (!BeginIfNeeded(n, walk)) return false;
    return Goto(n, TweenSystem::FullDuration(n), walk, true);
}

}  // namespace

double TweenSystem::FullDuration(const TweenNode& n) { return Finite(n) ? n.duration * n.loops : kEndless; }

TweenKey TweenSystem::Create(bool isSequence) {
    uint32_t slot = 0;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(nodes.size());
        nodes.push_back(std::make_unique<TweenNode>());
        nodes.back()->slot = slot;
    }
    TweenNode& n = NodeAt(slot);
    Initialize(n, isSequence);
    roots.push_back(slot);
    return {slot, n.generation};
}

TweenNode* TweenSystem::Find(TweenKey key) {
    if (key.slot >= nodes.size()) return nullptr;
    TweenNode& n = NodeAt(key.slot);
    return n.inUse && !n.killed && n.generation == key.generation ? &n : nullptr;
}

TweenNode& TweenSystem::Root(TweenNode& node) {
    TweenNode* n = &node;
    while (n->parent != kNoTween) n = &NodeAt(n->parent);
    return *n;
}

void TweenSystem::Step() {
    Compact();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Tweens made by callbacks during the step start with the next one.
    const size_t count = roots.size();
    for (size_t i = 0; i < count; ++i) {
        TweenNode& n = NodeAt(roots[i]);
        if (n.killed || n.parent != kNoTween) continue;
        if (!CheckAlive(n)) continue;
        Advance(n, n.independent ? unscaled : scaled);
    }
}

void TweenSystem::Reset() {
    freeSlots.clear();
    roots.clear();
    for (size_t i = nodes.size(); i-- > 0;) {
        TweenNode& n = NodeAt(static_cast<uint32_t>(i));
        if (n.inUse && !n.killed) ++n.generation;
        n.items.clear();  // no recursion: every node is visited here
        Recycle(n);
    }
}

bool TweenSystem::CheckAlive(TweenNode& root) {
    if (root.killed) return false;
    if (!root.lost && TargetsAlive(root)) return true;
    // No callback: whatever it would reach may be gone with the target.
    KillSilently(root);
    return false;
}

void TweenSystem::Kill(TweenNode& root, bool complete) {
    if (root.killed) return;
    if (complete && Finite(root) && !root.completed) {
        JumpToEnd(root);
        if (root.killed) return;
    }
    MarkKilled(root);
    AnnounceKill(root);
}

void TweenSystem::Complete(TweenNode& root) {
    if (root.killed || !Finite(root) || root.completed) return;
    if (JumpToEnd(root) && root.completed && root.autoKill) Kill(root, false);
}

void TweenSystem::Restart(TweenNode& root) {
    if (root.killed) return;
    ++root.serial;
    if (root.started) Rewind(root);
    root.position = 0.0;
    root.completedLoops = 0;
    root.completed = false;
    root.delayElapsed = 0.0;
    root.playing = true;
}

int TweenSystem::KillWhere(const std::function<bool(const TweenNode&)>& match, bool complete) {
    int killed = 0;
    const size_t count = roots.size();
    for (size_t i = 0; i < count; ++i) {
        TweenNode& n = NodeAt(roots[i]);
        if (n.killed || n.parent != kNoTween || !match(n)) continue;
        Kill(n, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::CountWhere(const std::function<bool(const TweenNode&)>& match) {
    int count = 0;
    for (uint32_t slot : roots) {
        TweenNode& n = NodeAt(slot);
        if (n.killed || n.parent != kNoTween || n.lost || !TargetsAlive(n)) continue;
        count += match(n) ? 1 : 0;
    }
    return count;
}

namespace {

bool Editable(const TweenNode& sequence, std::string_view operation) {
    if (sequence.started) {
        Debug::LogError("Sequence." + std::string(operation) +
                        ": the sequence has already started; build it first");
        return false;
    }
    if (sequence.parent != kNoTween) {
        Debug::LogError("Sequence." + std::string(operation) +
                        ": the sequence is inside another sequence and can no longer change");
        return false;
    }
    return true;
}

bool ValidTime(double seconds, std::string_view operation) {
    if (std::isfinite(seconds) && seconds >= 0.0) return true;
    Debug::LogError("Sequence." + std::string(operation) +
                    ": the time must be a finite number of seconds >= 0");
    return false;
}

// The child's timing freezes once it is placed.
TweenNode* Joinable(TweenNode& sequence, TweenKey key, std::string_view operation) {
    if (!Editable(sequence, operation)) return nullptr;
    // Spelled out only for an error: appending is done on every tap and must not allocate.
    auto where = [operation] { return "Sequence." + std::string(operation) + ": "; };
    TweenNode* child = TweenSystem::Find(key);
    if (!child) {
        Debug::LogError(where() + "the tween is not active (killed, finished or never made)");
        return nullptr;
    }
    if (child == &sequence) {
        Debug::LogError(where() + "a sequence cannot hold itself");
        return nullptr;
    }
    if (child->parent != kNoTween) {
        Debug::LogError(where() + "the tween already belongs to a sequence");
        return nullptr;
    }
    if (child->started) {
        Debug::LogError(where() + "the tween has already started playing on its own");
        return nullptr;
    }
    if (child->loops < 0) {
        Debug::LogWarning(where() + "endless loops inside a sequence play once");
        child->loops = 1;
    }
    return child;
}

void InsertItem(TweenNode& sequence, SequenceItem item) {
    auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.start,
                               [](double start, const SequenceItem& other) { return start < other.start; });
    sequence.duration = std::max(sequence.duration, item.start + item.length);
    sequence.items.insert(at, std::move(item));
}

}  // namespace

void TweenSystem::Add(TweenNode& sequence, TweenKey key, double at, std::string_view operation) {
    if (!ValidTime(at, operation)) return;
    TweenNode* child = Joinable(sequence, key, operation);
    if (!child) return;
    child->parent = sequence.slot;
    InsertItem(sequence, {child->slot, at + child->delay, FullDuration(*child), {}});
    sequence.lastInsert = at;
}

void TweenSystem::Prepend(TweenNode& sequence, TweenKey key) {
    TweenNode* child = Joinable(sequence, key, "Prepend");
    if (!child) return;
    child->parent = sequence.slot;
    const double length = FullDuration(*child);
    const double shift = child->delay + length;
    for (SequenceItem& item : sequence.items) item.start += shift;
    sequence.items.insert(sequence.items.begin(), {child->slot, child->delay, length, {}});
    sequence.duration += shift;
    sequence.lastInsert = 0.0;
}

void TweenSystem::AddInterval(TweenNode& sequence, double seconds) {
    if (!ValidTime(seconds, "AppendInterval") || !Editable(sequence, "AppendInterval")) return;
    sequence.duration += seconds;
}

void TweenSystem::AddCallback(TweenNode& sequence, double at, TweenCallback callback,
                              std::string_view operation) {
    if (!ValidTime(at, operation) || !Editable(sequence, operation)) return;
    InsertItem(sequence, {kNoTween, at, 0.0, std::move(callback)});
}

}  // namespace engine::detail
