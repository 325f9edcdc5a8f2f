#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

namespace Fenn {

class Camera_Extensions {
public:
    // The distances in x and y between the world points of the viewport's corners (0, 0, 0) and
    // (1, 1, 1): for an orthographic camera, the visible width and height in world units.
    static engine::Vector2 GetWorldSize(const engine::Camera& camera);
};

}  // namespace Fenn
