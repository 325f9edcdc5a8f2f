#pragma once

namespace engine {

// The game clock (scaled by timeScale) and unscaled time, as of the current frame.
// Inside FixedUpdate, deltaTime is the fixed step.
class Time {
public:
    // Inside FixedUpdate, the time of the fixed step.
    static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float timeSinceLevelLoad() { return static_cast<float>(time_ - levelLoadTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static int frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

    // Double-precision clocks for code that compares deadlines over long runs.
    static double timeAsDouble() { return time_; }
    static double unscaledTimeAsDouble() { return unscaledTime_; }

    // A new time scale applies from the next frame's delta.
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;

private:
    friend class Application;
    friend class SceneManager;
    friend class Engine;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline double levelLoadTime_ = 0.0;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline int frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static void Reset();
};

}  // namespace engine
