#pragma once

#include <functional>
#include <utility>

namespace engine {

// Every piece of process-wide state (static instances, static events, registries) registers a
// resetter here, next to its definition. Engine::ResetProcessState() runs them all, so tests and
// simulator runs never inherit state from one another.
class ProcessState {
public:
    using Resetter = std::function<void()>;

    // Returns true so it can initialise a namespace-scope constant:
    //   static const bool registered = ProcessState::Register([] { ... });
    static bool Register(Resetter resetter);

    // Runs every resetter in registration order.
    static void ResetAll();
};

// A process-wide value that returns to its initial value on reset.
//   static inline Static<Event<>> onStageStart;
//   onStageStart->Add(...);
template <class T>
class Static {
public:
    Static() {
        ProcessState::Register([this] { value_ = T{}; });
    }
    explicit Static(T initial) : value_(initial) {
        ProcessState::Register([this, initial] { value_ = initial; });
    }
    Static(const Static&) = delete;
    Static& operator=(const Static&) = delete;

    Static& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }

private:
    T value_{};
};

}  // namespace engine
