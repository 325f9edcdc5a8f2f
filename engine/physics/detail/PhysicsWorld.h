#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

// The engine's side of the physics: every collider, body and joint with its record in the rigid-body
// library's world, the layer matrix, the contacts of the last step, and the step itself. Internal:
// game code uses Physics, Rigidbody, the colliders and the joints. The library stays inside this
// folder's .cpp files.
class PhysicsWorld {
public:
    static void AddCollider(Collider* collider);
    static void RemoveCollider(Collider* collider);
    static void AddBody(Rigidbody* body);
    static void RemoveBody(Rigidbody* body);
    static void AddJoint(Joint* joint);
    static void RemoveJoint(Joint* joint);
    static void JointChanged(Joint* joint);
    // A collider's shape or material changed: it is rebuilt before the next query or step.
    static void ShapeChanged(Collider* collider);
    // A collider stopped taking part: its contacts end now, so touching again is a new contact.
    static void Forget(const Collider* collider);
    // A disabled collider was enabled: queries find it at once, before the next step places it.
    static void Enabled(const Collider* collider);

    static Rigidbody* FindBody(const Collider* collider);
    static uint32_t HandleOf(const Rigidbody* body);
    static uint32_t HandleOf(const Collider* collider);
    static Vector3 WorldCenterOfMass(const Rigidbody* body);
    // A body's velocity as the last step began.
    static Vector3 StepVelocity(const Rigidbody* body);

    static void IgnoreLayers(int layer1, int layer2, bool ignore);
    static bool LayersIgnored(int layer1, int layer2);

    // The ray's direction is a unit vector (or zero, which hits nothing).
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit);
    static void RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                           std::vector<RaycastHit>& results);
    static void Overlap(const WorldShape& shape, int layerMask, std::vector<Collider*>& results);

    // One step of step seconds, then the callbacks of its new contacts. Refused (with an error) from
    // inside a callback.
    static void Step(float step);

    // The world's stages, each in its own file; they touch the engine objects' physics state.
    static void SyncPoses();
    static void Refresh(float step);
    static void PushBodies(float step);
    static void PullBodies();
    static void FindContacts();
    static void Dispatch();

private:
    // Takes a body out of the library's world until it is rebuilt: its joints, and its compound's
    // children, which may name shapes about to be freed.
    static void TakeOutBody(uint32_t index);
    static void RefreshRoles();
    static void RebuildBodies();
    static void RefreshJoints(float step);
    static void UpdateParts();

public:
    // A collider's shape where its transform is now (its subtypes keep this to themselves).
    static void Describe(const Collider* collider, WorldShape& shape);
};

}  // namespace engine::detail
