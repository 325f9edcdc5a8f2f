/*
 * Implements the tween and sequence handles as thin fronts over TweenSystem, which owns the nodes.
 * A handle holds only a key: each call looks the node up again, and a key that finds nothing makes
 * the call a no-op or gives a neutral answer. Factories create a node, fill in its track and
 * duration and return a handle; setters then write straight into the node. Calls that would change
 * a nested tween's timing or play state go through RootOnly, which refuses them with a warning, so
 * delay and loops must be set before a tween joins a sequence.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/ProcessState.h"
#include "engine/tween/detail/TweenSystem.h"

namespace engine {

using detail::TweenCallback;
using detail::TweenCallbackKind;
using detail::TweenKey;
using detail::TweenNode;
using detail::TweenSystem;

namespace {

// Runs during static initialisation, so the step and the reset are hooked up without an explicit
// call. The && means the reset is registered only if adding the frame hook returned true.
const bool registered = FrameHooks::Add(FramePhase::Tweens, &TweenSystem::Step) &&
                        ProcessState::Register([] { TweenSystem::Reset(); });

bool Nested(const TweenNode& n) { return n.parent != detail::kNoTween; }

// Controls that only a root tween takes; on a nested one they would tear its sequence's timeline.
TweenNode* RootOnly(TweenKey key, const char* operation) {
    // Null covers both a stale key, which stays silent, and a nested tween, which is logged;
    // callers just skip their work on null.
    TweenNode* n = TweenSystem::Find(key);
    if (!n) return nullptr;
    if (Nested(*n)) {
        Debug::LogWarning(std::string("Tween.") + operation +
                          ": the tween is inside a sequence and follows it; control the sequence instead");
        return nullptr;
    }
    return n;
}

// Negative, infinite and NaN times become 0 with an error logged. The tween is still made or kept,
// so a bad duration gives a zero-length tween rather than an inactive handle.
float CheckedSeconds(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Debug::LogError(std::string(what) + ": the time must be a finite number of seconds >= 0; 0 is used");
    return 0.0f;
}

template <class Track>
Tween MakeTween(Track track, float duration) {
    const TweenKey key = TweenSystem::Create(false);
    // Dereferenced without a check because the key was created on the line before.
    TweenNode& n = *TweenSystem::Find(key);
    n.track = std::move(track);
    n.duration = CheckedSeconds(duration, "Tween duration");
    return TweenSystem::TweenHandle(key);
}

// Returns a reference into the node, so assigning through it replaces the stored callback.
TweenCallback& CallbackOf(TweenNode& n, TweenCallbackKind kind) {
    switch (kind) {
        case TweenCallbackKind::Start:
            return n.onStart;
        case TweenCallbackKind::Update:
            return n.onUpdate;
        case TweenCallbackKind::StepComplete:
            return n.onStepComplete;
        case TweenCallbackKind::Complete:
            return n.onComplete;
        case TweenCallbackKind::Kill:
            return n.onKill;
    }
    return n.onUpdate;
}

// An owned callback needs its owner: a missing one is a mistake in the calling code.
bool OwnerGiven(const Object* owner, bool owned, const char* what) {
    // Callbacks registered without an owner pass even though their owner pointer is null; only the
    // owned overloads insist on one.
    if (!owned || owner) return true;
    Debug::LogError(std::string(what) + ": the owner object is missing; the callback is dropped");
    return false;
}

// The owned flag is stored beside the key, so a callback that never had an owner stays distinct
// from one whose owner has since been destroyed.
TweenCallback MakeCallback(const Object* owner, bool owned, std::function<void()> fn) {
    return {std::move(fn), owned ? ObjectKey::Of(owner) : ObjectKey{}, owned};
}

}  // namespace

// ---- Handle queries and controls ----

namespace detail {

bool TweenHandleBase::IsActive() const {
    TweenNode* n = TweenSystem::Find(key_);
    // Life is checked on the root, since a nested tween lives and dies with its sequence; the
    // killed flag is the node's own.
    return n && TweenSystem::CheckAlive(TweenSystem::Root(*n)) && !n->killed;
}

bool TweenHandleBase::IsPlaying() const {
    if (!IsActive()) return false;
    // Needs no null check: IsActive has just found the same key.
    TweenNode& n = *TweenSystem::Find(key_);
    const TweenNode& root = TweenSystem::Root(n);
    // Pausing is a matter for the root, but completion counts at both levels: a finished child in
    // a running sequence is not playing. A child the playhead has not reached yet does count as
    // playing while its root plays.
    return root.playing && !root.completed && !n.completed;
}

bool TweenHandleBase::IsComplete() const {
    TweenNode* n = TweenSystem::Find(key_);
    // False once the node is gone, so a finished tween can be seen as complete afterwards only
    // with auto-kill off.
    return n && n->completed;
}

float TweenHandleBase::Duration(bool includeLoops) const {
    TweenNode* n = TweenSystem::Find(key_);
    if (!n) return 0.0f;
    return static_cast<float>(includeLoops ? TweenSystem::FullDuration(*n) : n->duration);
}

float TweenHandleBase::Elapsed(bool includeLoops) const {
    TweenNode* n = TweenSystem::Find(key_);
    if (!n) return 0.0f;
    if (includeLoops) return static_cast<float>(n->position);
    // After the last loop the subtraction below would give 0: with a duration of 2 and 3 loops, 6
    // - 3 * 2. A finished tween reports the full 2 instead.
    if (n->completed) return static_cast<float>(n->duration);
    // Position runs across loops, so position 5 with 2 loops of 2 seconds done gives 1. The loop
    // type plays no part: a Yoyo loop running backwards still counts upwards.
    return static_cast<float>(n->position - n->completedLoops * n->duration);
}

int TweenHandleBase::CompletedLoops() const {
    TweenNode* n = TweenSystem::Find(key_);
    return n ? n->completedLoops : 0;
}

void TweenHandleBase::Kill(bool complete) const {
    if (TweenNode* n = RootOnly(key_, "Kill")) TweenSystem::Kill(*n, complete);
}

void TweenHandleBase::Complete() const {
    if (TweenNode* n = RootOnly(key_, "Complete")) TweenSystem::Complete(*n);
}

void TweenHandleBase::Restart() const {
    if (TweenNode* n = RootOnly(key_, "Restart")) TweenSystem::Restart(*n);
}

// ---- Settings ----

void TweenHandleBase::ApplyEase(Ease ease, float overshoot) const {
    TweenNode* n = TweenSystem::Find(key_);
    if (!n) return;
    n->ease = ease;
    // Stored for every ease, though only the Back curves read it.
    n->overshoot = overshoot;
}

void TweenHandleBase::ApplyDelay(float seconds) const {
    if (TweenNode* n = RootOnly(key_, "SetDelay")) n->delay = CheckedSeconds(seconds, "Tween.SetDelay");
}

void TweenHandleBase::ApplyLoops(int loops, LoopType type) const {
    TweenNode* n = RootOnly(key_, "SetLoops");
    if (!n) return;
    // Any negative count becomes -1, the endless marker, and 0 becomes 1, so the node never holds
    // 0 or another negative number.
    n->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    n->loopType = type;
}

void TweenHandleBase::ApplyIndependentUpdate(bool independent) const {
    // Inside a sequence the sequence's own clock rules; the flag is kept but has no effect there.
    if (TweenNode* n = TweenSystem::Find(key_)) n->independent = independent;
}

void TweenHandleBase::ApplyId(std::string_view id) const {
    if (TweenNode* n = TweenSystem::Find(key_)) n->id.assign(id);
}

void TweenHandleBase::ApplyTarget(const Object* target) const {
    // Kept as an ObjectKey rather than a pointer, so later comparisons never touch the object
    // itself.
    if (TweenNode* n = TweenSystem::Find(key_)) n->target = ObjectKey::Of(target);
}

void TweenHandleBase::ApplyLink(const Object* link) const {
    if (TweenNode* n = TweenSystem::Find(key_)) n->link = ObjectKey::Of(link);
}

void TweenHandleBase::ApplyAutoKill(bool autoKill) const {
    if (TweenNode* n = TweenSystem::Find(key_)) n->autoKill = autoKill;
}

void TweenHandleBase::ApplyRelative(bool relative) const {
    TweenNode* n = TweenSystem::Find(key_);
    if (!n) return;
    // Only a warning: the flag is still stored below.
    if (n->started) Debug::LogWarning("Tween.SetRelative: the tween has already read its start value");
    n->relative = relative;
}

void TweenHandleBase::ApplyPlaying(bool playing) const {
    if (TweenNode* n = RootOnly(key_, playing ? "Play" : "Pause")) n->playing = playing;
}

void TweenHandleBase::ApplyCallback(TweenCallbackKind kind, const Object* owner, bool owned,
                                    std::function<void()> fn) const {
    TweenNode* n = TweenSystem::Find(key_);
    if (!n || !OwnerGiven(owner, owned, "Tween callback")) return;
    // One slot per kind: a second OnComplete replaces the first instead of adding to it. When the
    // owner is missing, the return above leaves the earlier callback in place.
    CallbackOf(*n, kind) = MakeCallback(owner, owned, std::move(fn));
}

}  // namespace detail

// ---- Making tweens ----

Tween Tween::Make(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    // The empty third field is the start value, which is not read here. The overloads differ only
    // in value type, and Tween::To selects one through the std::function types it builds.
    return MakeTween(detail::ValueTrack<float>{std::move(get), std::move(set), {}, end}, duration);
}
Tween Tween::Make(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    return MakeTween(detail::ValueTrack<int>{std::move(get), std::move(set), {}, end}, duration);
}
Tween Tween::Make(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                  float duration) {
    return MakeTween(detail::ValueTrack<Vector2>{std::move(get), std::move(set), {}, end}, duration);
}
Tween Tween::Make(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                  float duration) {
    return MakeTween(detail::ValueTrack<Vector3>{std::move(get), std::move(set), {}, end}, duration);
}
Tween Tween::Make(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return MakeTween(detail::ValueTrack<Color>{std::move(get), std::move(set), {}, end}, duration);
}
Tween Tween::Make(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                  float duration) {
    return MakeTween(detail::ValueTrack<Quaternion>{std::move(get), std::move(set), {}, end}, duration);
}

Tween Tween::ToEuler(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                     const Vector3& endDegrees, float duration, RotateMode mode) {
    detail::EulerTrack track;
    track.get = std::move(getter);
    track.set = std::move(setter);
    // Kept as degrees instead of a quaternion, which could not tell a full 360 turn from no turn
    // at all.
    track.end = endDegrees;
    track.mode = mode;
    return MakeTween(std::move(track), duration);
}

// The return type is qualified because inside Tween the plain name Sequence means this function.
engine::Sequence Tween::Sequence() { return TweenSystem::SequenceHandle(TweenSystem::Create(true)); }

// ---- Whole-system controls ----

int Tween::Kill(const Object* target, bool complete) {
    // Null returns before a key is made, so it can never match tweens that have no target.
    if (!target) return 0;
    const ObjectKey key = ObjectKey::Of(target);
    return TweenSystem::KillWhere([key](const TweenNode& n) { return n.target == key; }, complete);
}

int Tween::Kill(std::string_view id, bool complete) {
    // The lambda borrows the caller's text, which must stay valid until KillWhere returns.
    return TweenSystem::KillWhere([id](const TweenNode& n) { return n.id == id; }, complete);
}

int Tween::KillAll(bool complete) {
    return TweenSystem::KillWhere([](const TweenNode&) { return true; }, complete);
}

bool Tween::IsTweening(const Object* target) {
    if (!target) return false;
    const ObjectKey key = ObjectKey::Of(target);
    return TweenSystem::CountWhere([key](const TweenNode& n) { return n.target == key; }) > 0;
}

int Tween::ActiveCount() {
    return TweenSystem::CountWhere([](const TweenNode&) { return true; });
}

// ---- Building sequences ----

namespace {

// Without a time: at the current end of the timeline.
void AddSequenceCallback(TweenKey key, std::optional<double> at, const Object* owner, bool owned,
                         std::function<void()> fn, const char* operation) {
    TweenNode* s = TweenSystem::Find(key);
    if (!s || !OwnerGiven(owner, owned, operation)) return;
    // Without a time the callback lands at the present duration, so after 3 seconds of items it
    // goes at 3 and later appends do not move it.
    TweenSystem::AddCallback(*s, at.value_or(s->duration), MakeCallback(owner, owned, std::move(fn)),
                             operation);
}

}  // namespace

Sequence Sequence::Append(const Tween& tween) const {
    // The duration is the length built so far: after a 2 second tween, the next append starts at
    // 2. The returned handle names the same node, so chained calls build one timeline.
    if (TweenNode* s = TweenSystem::Find(key_)) TweenSystem::Add(*s, tween.key_, s->duration, "Append");
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    // Starts together with the item added last: append A for 2 seconds, then B, and a joined C
    // starts at 2 beside B.
    if (TweenNode* s = TweenSystem::Find(key_)) TweenSystem::Add(*s, tween.key_, s->lastInsert, "Join");
    return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
    if (TweenNode* s = TweenSystem::Find(key_)) TweenSystem::Add(*s, tween.key_, atSeconds, "Insert");
    return *this;
}

Sequence Sequence::Prepend(const Tween& tween) const {
    // Separate from Add because items already placed have to move later.
    if (TweenNode* s = TweenSystem::Find(key_)) TweenSystem::Prepend(*s, tween.key_);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenNode* s = TweenSystem::Find(key_)) TweenSystem::AddInterval(*s, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    AddSequenceCallback(key_, std::nullopt, nullptr, false, std::move(fn), "AppendCallback");
    return *this;
}

Sequence Sequence::AppendCallback(const Object* owner, std::function<void()> fn) const {
    // Passing true makes a null owner an error; it does not quietly turn into an unowned callback.
    AddSequenceCallback(key_, std::nullopt, owner, true, std::move(fn), "AppendCallback");
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
    AddSequenceCallback(key_, atSeconds, nullptr, false, std::move(fn), "InsertCallback");
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, const Object* owner, std::function<void()> fn) const {
    AddSequenceCallback(key_, atSeconds, owner, true, std::move(fn), "InsertCallback");
    return *this;
}

}  // namespace engine
