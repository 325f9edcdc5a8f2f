/*
 * Moves a value towards a target by one time step of damped spring motion, with the velocity kept
 * by the caller between steps.
 */
#include "engine/math/Mathf.h"

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A critically damped spring, integrated with a cheap approximation of exp(-omega * dt).
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limits the gap the spring sees, so a distant target cannot pull without bound; clampedTarget
    // shifts to match, and the real target returns only in the overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float result = clampedTarget + (change + temp) * decay;
    // Never overshoot the (original) target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        currentVelocity = 0.0f;
    }
    return result;
}

}  // namespace engine
