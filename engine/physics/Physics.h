#pragma once

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// The physics world's settings and queries. Queries see every collider where its transform is now,
// also between physics steps; they include triggers.
//
// One step runs after each round of FixedUpdate: forces and gravity act, the contact solver keeps
// solids apart (with friction and bounce from their materials), joints hold, dynamic bodies move and
// turn, then the contacts that began in this step are reported, once per pair until it separates (or
// a collider of it is disabled):
// - two solids where at least one body is dynamic: OnCollisionEnter on each side's body's object (a
//   static collider's own object);
// - a trigger and anything, where at least one has a body (kinematic too): OnTriggerEnter on both
//   colliders' objects, and on a body's object when the collider sits below it.
// Pairs on layers the matrix ignores never touch, and neither do the bodies of one hierarchy (the parts
// of a model and the model itself) or two bodies tied by a joint. Shapes that start exactly touching
// meet in the step after they are placed.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};

    // The nearest collider the ray enters within maxDistance, on a layer of layerMask. Colliders whose
    // inside holds the origin are skipped. On a tie the older collider wins.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    // Every such hit, nearest first, into results (cleared first). Returns the count.
    static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& results,
                          float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);

    // Every collider touching the box (faces count), on a layer of layerMask, oldest first, into
    // results (cleared first). Returns the count. The box is turned by orientation.
    static int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::vector<Collider*>& results,
                          const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity(),
                                             int layerMask = AllLayers);

    // Every collider touching the ball (surfaces count), on a layer of layerMask, oldest first.
    static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                             int layerMask = AllLayers);

    // The layer collision matrix: pairs of layers whose colliders neither touch nor trigger.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // One step now: what the frame does after FixedUpdate. For tools and measurements.
    static void Simulate(float step);
};

}  // namespace engine
