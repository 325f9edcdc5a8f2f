/*
 * Finds the body and the transform behind a ray hit through its collider; a hit without a collider
 * gives null for both.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    if (Rigidbody* body = collider->attachedRigidbody()) return body->transform();
    return collider->transform();
}

}  // namespace engine
