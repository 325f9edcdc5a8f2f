#pragma once

namespace engine {

// The steps of the frame that engine modules fill in (the UI's pointer routing, physics, tweens,
// layout). A module registers its step from a static initialiser in the file that holds its main
// entry points, so the step exists exactly when the module is linked in. Registration is wiring,
// not state: process resets leave it alone.
enum class FramePhase {
    Network,        // after the input snapshot: finished web requests report on the main thread
    PointerEvents,  // then the UI's pointer routing, before Start and Update
    PhysicsStep,    // after each round of FixedUpdate: the step and its contact callbacks
    Tweens,         // after the timed routines
    Layout,         // after LateUpdate, before drawing
    Count
};

class FrameHooks {
public:
    using Hook = void (*)();

    // Returns true so it can initialise a namespace-scope constant. Adding the same hook twice is
    // harmless (it runs once).
    static bool Add(FramePhase phase, Hook hook);
    static void Run(FramePhase phase);

private:
    static constexpr int kPerPhase = 4;
    // Plain arrays: constant-initialised, so registration from any static initialiser is safe.
    static inline Hook hooks_[static_cast<int>(FramePhase::Count)][kPerPhase] = {};
};

}  // namespace engine
