#pragma once

#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

// The physics world's books: every collider and body in creation order, the cache of world boxes the
// queries scan, the layer matrix, the contacts of the last step, and the step itself. Internal: game
// code uses Physics, Rigidbody and the colliders.
class PhysicsWorld {
public:
    static void AddCollider(Collider* collider);
    static void RemoveCollider(Collider* collider);
    static void AddBody(Rigidbody* body);
    static void RemoveBody(Rigidbody* body);
    // A collider's shape changed: the cached boxes are refilled before the next query.
    static void ShapeChanged();
    // A collider stopped taking part: its contacts end now, so touching again is a new contact.
    static void Forget(const Collider* collider);

    static Rigidbody* FindBody(const Collider* collider);

    static void IgnoreLayers(int layer1, int layer2, bool ignore);
    static bool LayersIgnored(int layer1, int layer2);

    // The ray's direction is a unit vector (or zero, which hits nothing).
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit);
    static void RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                           std::vector<RaycastHit>& results);
    static void OverlapBox(const Vector3& min, const Vector3& max, int layerMask,
                           std::vector<Collider*>& results);

    // One step of step seconds, then the callbacks of its new contacts. Refused (with an error) from
    // inside a callback.
    static void Step(float step);

private:
    // The step's stages (they touch the bodies' step state).
    static void Integrate(float step);
    static void CollectParts();
    static void ResolveSolids();
};

}  // namespace engine::detail
