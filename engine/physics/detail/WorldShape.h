#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

// A collider's shape in world space, as its transform places it now. Plain engine values, so that the
// queries' exact tests and the colliders need nothing from the physics library.
struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;      // box
    float radius = 0.0f;      // sphere, capsule
    float halfHeight = 0.0f;  // capsule: from its centre to a cap's centre, along axis
    int axis = 1;             // capsule: local 0 = X, 1 = Y, 2 = Z

    bool Finite() const;
    // The capsule's segment ends (both the centre for a sphere).
    void Segment(Vector3& a, Vector3& b) const;
};

}  // namespace engine::detail
