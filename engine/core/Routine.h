#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

class Behaviour;
namespace detail {
struct RoutineEntry;
}

// What StartCoroutine returns, for StopCoroutine.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A timed routine: a coroutine owned by a behaviour. Write routines as member functions taking their
// parameters by value (never as capturing lambdas: the captures would die before the routine does).
//     Routine Blink(float period) { while (true) { Toggle(); co_await Wait::Seconds(period); } }
// A routine may co_await another routine; it resumes when that one has finished.
class Routine {
public:
    struct promise_type {
        detail::RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from a small recycling pool, so starting routines in steady state allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* block, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    // Gives up ownership of the frame (the scheduler takes it).
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
enum class WaitKind : uint8_t { None, Frame, Seconds, SecondsRealtime, Until, While, EndOfFrame };
void SuspendOn(Routine::Handle routine, WaitKind kind, double seconds = 0.0, bool (*predicate)(void*) = nullptr,
               void* context = nullptr);
}  // namespace detail

namespace Wait {

// Resumes in the next frame.
struct Frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { detail::SuspendOn(h, detail::WaitKind::Frame); }
    void await_resume() const noexcept {}
};

// Resumes on the first frame at or after the deadline on the game clock (so never at time scale 0).
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { detail::SuspendOn(h, detail::WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

// Resumes after this much unscaled (real) time.
struct SecondsRealtime {
    explicit SecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::SuspendOn(h, detail::WaitKind::SecondsRealtime, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of the frame, after destruction.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { detail::SuspendOn(h, detail::WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Checks the predicate once per frame, after Update, from the next frame on.
template <class Predicate, detail::WaitKind Kind>
struct PredicateWait {
    Predicate predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { detail::SuspendOn(h, Kind, 0.0, &Call, this); }
    void await_resume() const noexcept {}
    // The awaiter lives in the suspended routine's frame, so the scheduler can call it in place.
    static bool Call(void* self) { return static_cast<bool>(static_cast<PredicateWait*>(self)->predicate()); }
};

// g++ 12 destroys a closure that is a temporary inside a co_await expression twice, so a predicate must
// capture only what needs no destructor: `this`, pointers, references, plain numbers. Keep strings and
// shared pointers in a member and capture `this`.
template <class Predicate>
constexpr void RequirePlainCaptures() {
    static_assert(std::is_trivially_destructible_v<std::decay_t<Predicate>>,
                  "Wait::Until/While: capture only this, pointers, references or plain values");
}

template <class Predicate>
auto Until(Predicate&& predicate) {
    RequirePlainCaptures<Predicate>();
    return PredicateWait<std::decay_t<Predicate>, detail::WaitKind::Until>{std::forward<Predicate>(predicate)};
}
template <class Predicate>
auto While(Predicate&& predicate) {
    RequirePlainCaptures<Predicate>();
    return PredicateWait<std::decay_t<Predicate>, detail::WaitKind::While>{std::forward<Predicate>(predicate)};
}

}  // namespace Wait
}  // namespace engine
