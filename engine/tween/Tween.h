#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"

namespace engine {

// Restart jumps back to the start at each new loop; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };

// How a rotation by Euler angles travels: Fast takes the short way on each axis; FastBeyond360 goes
// the whole signed difference, so (0, 0, 360) from rest spins one full turn.
enum class RotateMode { Fast, FastBeyond360 };

class Tween;
class Sequence;

namespace detail {

class TweenSystem;

// Names one pooled tween: its slot and the generation the slot had when the tween was made. A killed
// tween's slot moves on to the next generation, so old handles stop matching instead of dangling.
struct TweenKey {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    bool operator==(const TweenKey&) const = default;
};

enum class TweenCallbackKind { Start, Update, StepComplete, Complete, Kill };

// What every handle can ask and do. Calls on a handle whose tween is gone (killed, finished, never
// made) do nothing and queries give "inactive" answers, so game code keeps handles in fields freely.
class TweenHandleBase {
public:
    // Alive: not killed, and neither its target nor its link object destroyed.
    bool IsActive() const;
    // Active, not paused and not yet complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    explicit operator bool() const { return IsActive(); }

    // With loops included, +infinity for endless loops. The delay is not part of either.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Stops at once. With complete, it first jumps to the end (on-complete runs); on-kill runs either
    // way. A tween inside a sequence is controlled through its sequence.
    void Kill(bool complete = false) const;
    // Jumps to the end: values written, on-update, the remaining step completions, on-complete, and
    // then the kill unless auto-kill is off. Nothing happens on an endless loop.
    void Complete() const;
    // Back to the start values and the start of the delay, playing.
    void Restart() const;

    bool SameAs(const TweenHandleBase& other) const { return key_ == other.key_; }

protected:
    TweenHandleBase() = default;
    explicit TweenHandleBase(TweenKey key) : key_(key) {}

    void ApplyEase(Ease ease, float overshoot) const;
    void ApplyDelay(float seconds) const;
    void ApplyLoops(int loops, LoopType type) const;
    void ApplyIndependentUpdate(bool independent) const;
    void ApplyId(std::string_view id) const;
    void ApplyTarget(const Object* target) const;
    void ApplyLink(const Object* link) const;
    void ApplyAutoKill(bool autoKill) const;
    void ApplyRelative(bool relative) const;
    void ApplyPlaying(bool playing) const;
    void ApplyCallback(TweenCallbackKind kind, const Object* owner, bool owned,
                       std::function<void()> fn) const;

    TweenKey key_;

private:
    friend class engine::Sequence;  // reads the keys of the tweens it takes in
};

// The chaining setters, each returning the handle so calls read as one sentence:
//   DOScale(icon, 1.4f, 0.2f)->SetEase(Ease::OutBack)->SetUpdate(true)->OnComplete(done);
template <class Self>
class TweenControls : public TweenHandleBase {
public:
    const Self* operator->() const { return static_cast<const Self*>(this); }

    Self SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot) const {
        ApplyEase(ease, overshoot);
        return self();
    }
    // Seconds before the first update; counted once, not per loop.
    Self SetDelay(float seconds) const {
        ApplyDelay(seconds);
        return self();
    }
    // loops -1 plays for ever.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        ApplyLoops(loops, type);
        return self();
    }
    // true: advances by unscaled time, so it plays while the game is paused.
    Self SetUpdate(bool independentUpdate) const {
        ApplyIndependentUpdate(independentUpdate);
        return self();
    }
    Self SetId(std::string_view id) const {
        ApplyId(id);
        return self();
    }
    // Tween::Kill(target) finds it; it dies silently when the target is destroyed.
    Self SetTarget(const Object* target) const {
        ApplyTarget(target);
        return self();
    }
    // Dies silently when this object is destroyed.
    Self SetLink(const Object* link) const {
        ApplyLink(link);
        return self();
    }
    // false keeps a finished tween alive (complete, not playing) for Restart.
    Self SetAutoKill(bool autoKill) const {
        ApplyAutoKill(autoKill);
        return self();
    }
    // The end value counts from the start value read at the first update.
    Self SetRelative(bool relative = true) const {
        ApplyRelative(relative);
        return self();
    }
    Self Pause() const {
        ApplyPlaying(false);
        return self();
    }
    Self Play() const {
        ApplyPlaying(true);
        return self();
    }

    // Each callback may name an owner object; it is skipped once the owner is destroyed.
    Self OnStart(std::function<void()> fn) const {
        return Set(TweenCallbackKind::Start, nullptr, false, std::move(fn));
    }
    Self OnStart(const Object* owner, std::function<void()> fn) const {
        return Set(TweenCallbackKind::Start, owner, true, std::move(fn));
    }
    Self OnUpdate(std::function<void()> fn) const {
        return Set(TweenCallbackKind::Update, nullptr, false, std::move(fn));
    }
    Self OnUpdate(const Object* owner, std::function<void()> fn) const {
        return Set(TweenCallbackKind::Update, owner, true, std::move(fn));
    }
    Self OnStepComplete(std::function<void()> fn) const {
        return Set(TweenCallbackKind::StepComplete, nullptr, false, std::move(fn));
    }
    Self OnStepComplete(const Object* owner, std::function<void()> fn) const {
        return Set(TweenCallbackKind::StepComplete, owner, true, std::move(fn));
    }
    Self OnComplete(std::function<void()> fn) const {
        return Set(TweenCallbackKind::Complete, nullptr, false, std::move(fn));
    }
    Self OnComplete(const Object* owner, std::function<void()> fn) const {
        return Set(TweenCallbackKind::Complete, owner, true, std::move(fn));
    }
    Self OnKill(std::function<void()> fn) const {
        return Set(TweenCallbackKind::Kill, nullptr, false, std::move(fn));
    }
    Self OnKill(const Object* owner, std::function<void()> fn) const {
        return Set(TweenCallbackKind::Kill, owner, true, std::move(fn));
    }

protected:
    using TweenHandleBase::TweenHandleBase;

private:
    Self self() const { return static_cast<const Self&>(*this); }
    Self Set(TweenCallbackKind kind, const Object* owner, bool owned, std::function<void()> fn) const {
        ApplyCallback(kind, owner, owned, std::move(fn));
        return self();
    }
};

template <class T>
inline constexpr bool kTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>;

}  // namespace detail

// A handle to one tween (a value tween or a sequence). Defaults: ease OutQuad, one loop, played at
// once, killed when complete, advanced by scaled time in the frame's tween step. A tween reads its
// start value at its first update after its delay, not when it is made.
class Tween : public detail::TweenControls<Tween> {
public:
    Tween() = default;
    using detail::TweenControls<Tween>::Kill;

    // Drives any value through a getter and a setter: float, int (rounded half to even, the final
    // value exact), Vector2, Vector3, Color, Quaternion (clamped spherical interpolation). The value
    // type is the getter's result type.
    //   Tween::To([this] { return shown; }, [this](int v) { Show(v); }, target, 0.35f);
    template <class Get, class Set, class V = std::decay_t<std::invoke_result_t<Get&>>>
    static Tween To(Get getter, Set setter, std::type_identity_t<V> end, float duration) {
        static_assert(detail::kTweenable<V>,
                      "Tween::To drives float, int, Vector2, Vector3, Color or Quaternion values");
        return Make(std::function<V()>(std::move(getter)), std::function<void(V)>(std::move(setter)), end,
                    duration);
    }
    // A rotation by Euler angles in degrees (see RotateMode), written through quaternions.
    static Tween ToEuler(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                         const Vector3& endDegrees, float duration, RotateMode mode = RotateMode::Fast);

    static engine::Sequence Sequence();

    // Root tweens (not those inside sequences) with this target or id; returns how many were killed.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
    static int KillAll(bool complete = false);
    // A live root tween with this target exists (playing or paused).
    static bool IsTweening(const Object* target);
    // Live root tweens.
    static int ActiveCount();

private:
    friend class detail::TweenSystem;
    friend class engine::Sequence;
    explicit Tween(detail::TweenKey key) : TweenControls(key) {}

    static Tween Make(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween Make(std::function<int()> get, std::function<void(int)> set, int end, float duration);
    static Tween Make(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                      float duration);
    static Tween Make(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                      float duration);
    static Tween Make(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    static Tween Make(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                      float duration);
};

// A timeline of tweens, intervals and callbacks, itself a tween (loops, delay, ids, callbacks; its
// default ease is Linear). Build it before its first update; a tween belongs to at most one sequence.
// A tween inside reads its start value when the playhead reaches it.
class Sequence : public detail::TweenControls<Sequence> {
public:
    Sequence() = default;

    // At the current end of the timeline.
    Sequence Append(const Tween& tween) const;
    // At the start time of the item added last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float atSeconds, const Tween& tween) const;
    // At the start, pushing everything else later.
    Sequence Prepend(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    // Runs when the playhead passes its time.
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence AppendCallback(const Object* owner, std::function<void()> fn) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> fn) const;
    Sequence InsertCallback(float atSeconds, const Object* owner, std::function<void()> fn) const;

    operator Tween() const { return Tween(key_); }

private:
    friend class detail::TweenSystem;
    friend class Tween;
    explicit Sequence(detail::TweenKey key) : TweenControls(key) {}
};

}  // namespace engine
