#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;  // of the face the ray entered through
    float distance = 0.0f;

    // The body the collider belongs to, or null.
    Rigidbody* rigidbody() const;
    // The body's transform when the collider belongs to one, else the collider's own.
    Transform* transform() const;
};

}  // namespace engine
