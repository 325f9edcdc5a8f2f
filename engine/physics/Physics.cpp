/*
 * Checks the arguments of physics queries and settings, then hands the work to the physics world.
 * Ray queries share UsableRay and the layer matrix calls share CheckLayers, while the overlap
 * queries describe their volume as a WorldShape. Result vectors are emptied before the checks, so
 * a refused query leaves no old hits in them. Simulate advances the world by one step.
 */
#include "engine/physics/Physics.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {

// Both indices must pass before the matrix is touched; what carries the caller's name into the
// error.
bool CheckLayers(const char* what, int layer1, int layer2) {
    if (layer1 >= 0 && layer1 < 32 && layer2 >= 0 && layer2 < 32) return true;
    Debug::LogError(std::string("Physics.") + what + ": layers must be 0..31, not " + std::to_string(layer1) +
                    " and " + std::to_string(layer2) + ".");
    return false;
}

// A NaN length or a ray without direction meets nothing; a negative length is the caller's mistake.
bool UsableRay(const Ray& ray, float maxDistance) {
    // NaN compares false here, so it gets past this test without an error and is turned away by
    // the last line; infinity passes both.
    if (maxDistance < 0.0f) {
        Debug::LogError("Physics.Raycast: maxDistance must not be negative (" + std::to_string(maxDistance) +
                        ").");
        return false;
    }
    const Vector3& o = ray.origin;
    const Vector3& d = ray.direction;
    if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z) || !std::isfinite(d.x) ||
        !std::isfinite(d.y) || !std::isfinite(d.z))
        return false;
    return !std::isnan(maxDistance) && ray.direction != Vector3::zero();
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    // A refused ray returns before hit is written, so the caller must look at the result before
    // using hit.
    if (!UsableRay(ray, maxDistance)) return false;
    return detail::PhysicsWorld::Raycast(ray, maxDistance, layerMask, &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    if (!UsableRay(ray, maxDistance)) return false;
    // A yes-or-no query: null stands where the other overload passes its hit record.
    return detail::PhysicsWorld::Raycast(ray, maxDistance, layerMask, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    return Raycast(Ray(origin, direction), maxDistance, layerMask);
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, int layerMask) {
    results.clear();
    if (!UsableRay(ray, maxDistance)) return 0;
    detail::PhysicsWorld::RaycastAll(ray, maxDistance, layerMask, results);
    return static_cast<int>(results.size());
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, std::vector<Collider*>& results,
                        const Quaternion& orientation, int layerMask) {
    results.clear();
    // Zero is allowed on an axis, which makes the box flat.
    if (halfExtents.x < 0.0f || halfExtents.y < 0.0f || halfExtents.z < 0.0f) {
        Debug::LogError("Physics.OverlapBox: half extents must not be negative " + halfExtents.ToString() +
                        ".");
        return 0;
    }
    detail::WorldShape box;
    box.kind = detail::ShapeKind::Box;
    box.center = center;
    // Callers may pass a quaternion that is not of unit length: (0, 0, 0, 2) becomes (0, 0, 0, 1),
    // the same turn.
    box.rotation = Quaternion::Normalize(orientation);
    box.halfExtents = halfExtents;
    if (!box.Finite()) {
        Debug::LogError("Physics.OverlapBox: the box must be finite, not at " + center.ToString() + ".");
        return 0;
    }
    detail::PhysicsWorld::Overlap(box, layerMask, results);
    return static_cast<int>(results.size());
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           int layerMask) {
    results.clear();
    detail::WorldShape ball;
    ball.kind = detail::ShapeKind::Sphere;
    ball.center = center;
    ball.radius = radius;
    // The negated test also catches NaN, for which radius >= 0 is false. A radius of 0 is let
    // through.
    if (!(radius >= 0.0f) || !ball.Finite()) {
        Debug::LogError("Physics.OverlapSphere: the radius must be a finite number not below 0, not " +
                        std::to_string(radius) + ".");
        return 0;
    }
    detail::PhysicsWorld::Overlap(ball, layerMask, results);
    return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask) {
    std::vector<Collider*> results;
    // A refused box logs its error and comes back as an empty vector, just like a box that touches
    // nothing.
    OverlapBox(center, halfExtents, results, orientation, layerMask);
    return results;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (CheckLayers("IgnoreLayerCollision", layer1, layer2))
        detail::PhysicsWorld::IgnoreLayers(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // An invalid pair answers false after its error, and the && keeps it from reaching the world.
    return CheckLayers("GetIgnoreLayerCollision", layer1, layer2) &&
           detail::PhysicsWorld::LayersIgnored(layer1, layer2);
}

void Physics::Simulate(float step) {
    // NaN fails step > 0 and is caught by the negation; infinity passes that and needs the second
    // test. A step of 0 is refused too.
    if (!(step > 0.0f) || !std::isfinite(step)) {
        Debug::LogError("Physics.Simulate: the step must be a positive number of seconds, not " +
                        std::to_string(step) + ".");
        return;
    }
    detail::PhysicsWorld::Step(step);
}

}  // namespace engine
