/*
 * Subtracts two opposite viewport corners in world space and takes absolute values, so a turned
 * camera still gives no negative size.
 */
#include "framework/core/Camera_Extensions.h"

#include <cmath>

namespace Fenn {

engine::Vector2 Camera_Extensions::GetWorldSize(const engine::Camera& camera) {
    const engine::Vector3 lowerLeft = camera.ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const engine::Vector3 upperRight = camera.ViewportToWorldPoint({1.0f, 1.0f, 1.0f});
    return {std::fabs(upperRight.x - lowerLeft.x), std::fabs(upperRight.y - lowerLeft.y)};
}

}  // namespace Fenn
