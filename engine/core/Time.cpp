/*
 * Puts the clocks, frame counter, fixed-step flag and public time settings back to their starting
 * values.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    time_ = unscaledTime_ = fixedTime_ = levelLoadTime_ = 0.0;
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
