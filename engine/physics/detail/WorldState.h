#pragma once

// The records behind PhysicsWorld, over the rigid-body library. Included only by this folder's .cpp
// files: nothing outside engine/physics/detail sees a library type.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {
class GameObject;
class Transform;
class Behaviour;
class Collider;
class Joint;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

constexpr uint32_t kNone = UINT32_MAX;

// What a collider is in the library's world. Every collider but a body's solid part has an object of
// its own, so queries always find it; a dormant one (disabled, inactive, or with a shape that is not
// finite) never pairs with anything: its object lives in a tree of its own that only queries walk, so
// a crowd carrying dormant parts costs the step's pair search nothing. A disabled one is in no tree at
// all and its world shape is not kept up: a zombie's sleeping ragdoll parts cost a step nothing. It can
// only come back through SetEnabled, which lists it for the queries until the next step places it.
enum class Role : uint8_t { Dormant, Static, Trigger, BodyPart };

// Stored in each library object's user index: which record it belongs to.
enum class OwnerKind : int { Collider = 1, Body = 2 };

struct ColliderRec {
    Collider* collider = nullptr;  // null: a free slot
    uint64_t id = 0;               // the collider's instance id: its age, and its name in contact pairs
    WorldShape placed;             // where it is in world space, as of syncedAt
    uint64_t syncedAt = 0;         // the transforms' change count its placed shape was taken at
    bool fresh = false;            // placed was just taken by the role check: the sync that follows keeps it
    bool shapeDirty = true;        // its size, kind or material changed since the library shape was built
    uint64_t bodyAt = 0;           // the transforms' parent change count its body was last looked for at
    uint32_t bodyEpoch = UINT32_MAX;
    Role role = Role::Dormant;
    uint32_t body = kNone;  // the body it belongs to (a part, or a trigger moving with it)
    int child = -1;         // its index in the body's compound shape, for a part
    int layer = 0;
    std::unique_ptr<btCollisionShape> shape;  // sized, centred on its own origin
    WorldShape built;                         // the values shape was built for
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;  // its object is placed: in the world, or in the dormant tree
    bool inDormantTree = false;
    bool woken = false;  // enabled again since the last step while in no tree: listed in World::woken
};

// The shape of a body without parts. Such a body pairs with nothing and no query finds it, so its
// broadphase box stays still at a spot of its own far from the yard: a crowd of them moving (zombies
// climbing with trigger colliders) never makes the broadphase search for pairs.
class StillShape final : public btEmptyShape {
public:
    explicit StillShape(uint32_t slot)
        : spot_(kFar + 2.0f * static_cast<float>(slot % 1024), kFar, kFar + 2.0f * static_cast<float>(slot / 1024)) {}
    void getAabb(const btTransform&, btVector3& aabbMin, btVector3& aabbMax) const override {
        aabbMin = spot_ - btVector3(0.1f, 0.1f, 0.1f);
        aabbMax = spot_ + btVector3(0.1f, 0.1f, 0.1f);
    }

private:
    static constexpr float kFar = -1.0e4f;
    btVector3 spot_;
};

struct BodyRec {
    Rigidbody* body = nullptr;  // null: a free slot
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<StillShape> empty;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<uint32_t> parts;  // collider records, in the compound's child order
    Vector3 centerOfMass;         // in the body's frame (rotation only: scale is in the parts)
    uint64_t syncedAt = 0;
    bool dirty = true;  // its parts, mass or kind changed: rebuilt at the next step
    bool kinematic = false;
    float mass = 0.0f;
    int layer = 0;  // its object's layer when it was added: the broadphase's pairs were filtered by it
    bool inWorld = false;
    // Its rigid body is in the library's world. A kinematic body without parts is left out (parked):
    // it pairs with nothing and moves only where the engine puts it, so the library's per-step loops
    // never see a crowd's sleeping limbs. It goes in when it gains parts, turns dynamic or a joint
    // holds it.
    bool inLibrary = false;
    uint64_t partsAt = 0;  // the latest part pose the compound's child placements were checked against
    bool partsMoved = false;
    // A MovePosition or MoveRotation taken by this step.
    bool movePosition = false;
    bool moveRotation = false;
    Vector3 moveTo;
    Quaternion turnTo;
};

struct JointRec {
    Joint* joint = nullptr;  // null: a free slot
    std::unique_ptr<btTypedConstraint> constraint;
    uint32_t bodyA = kNone;
    uint32_t bodyB = kNone;
    bool dirty = true;
};

enum class ContactKind : uint8_t { Collision, Trigger };

// Pairs are named by the colliders' instance ids (never reused), the older one first.
struct PairKey {
    uint64_t first;
    uint64_t second;
    ContactKind kind;
    auto operator<=>(const PairKey&) const = default;
};

struct ContactEvent {
    PairKey key;
    Ref<Collider> a;  // the older collider
    Ref<Collider> b;
    Vector3 point;
    Vector3 normalTowardsA;
    Vector3 velocityA;
    Vector3 velocityB;
    float depth;  // the deepest point's distance, to keep the best one per pair
};

// The library's world and everything the engine keeps beside it. A fresh one is built on every process
// reset, so a run depends only on what is added after.
struct World {
    World();
    ~World();
    void AddObject(btCollisionObject* object);
    void RemoveObject(btCollisionObject* object);
    // A collider's own object, placed by its role: dormant ones in the dormant tree, the rest in the world.
    void AddColliderObject(ColliderRec& rec, btVector3 boxMin, btVector3 boxMax);
    void RemoveColliderObject(ColliderRec& rec);
    void SetColliderBox(ColliderRec& rec, btVector3 boxMin, btVector3 boxMax);
    void EnterLibrary(BodyRec& rec);
    void LeaveLibrary(BodyRec& rec);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::unique_ptr<btOverlapFilterCallback> filter;
    // Dormant colliders' objects: found by queries, never paired (no pair cache, pairs never searched).
    std::unique_ptr<btNullPairCache> dormantPairs;
    std::unique_ptr<btDbvtBroadphase> dormant;

    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::vector<uint32_t> freeColliders;
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<uint32_t> freeBodies;
    std::vector<std::unique_ptr<JointRec>> joints;
    std::vector<uint32_t> freeJoints;

    bool structureDirty = true;  // something was added, removed or reshaped since the last sync
    // A joint was made, changed or broken since the last full check: which bodies are idle (and so
    // busyBodies below) is found again before the next step.
    bool idleChanged = false;
    // The layer matrix changed: the broadphase filtered its pairs by the old one, so every object is
    // placed again at the next sync.
    bool layersChanged = false;
    // Which game objects carry a body or colliders, by object, so that the step and the pose sync
    // never search components: rebuilt when colliders or bodies come or go.
    struct Owned {
        const GameObject* object;
        uint32_t handle;
        bool body;
        auto operator<=>(const Owned&) const = default;
    };
    std::vector<Owned> directory;  // open addressing by object; an empty slot has no object
    bool directoryDirty = true;
    uint32_t directoryEpoch = 0;  // counts the rebuilds: a collider's known body is from one of them
    int liveColliders = 0;
    int liveBodies = 0;
    // By record, so that the per-step loops pass over a crowd's sleeping ragdoll parts without reading
    // their records: a collider disabled and in no tree (it comes back only through SetEnabled), and a
    // parked body (in the world, out of the library's; kinematic, without parts or joints).
    std::vector<uint8_t> asleep;
    std::vector<Rigidbody*> parked;
    int parkedMoves = 0;  // parked bodies that code moves in this step
    // Disabled colliders enabled again since the last step: in no tree yet, so the queries look at
    // them one by one.
    std::vector<uint32_t> woken;
    // Transforms changed since the last pose sync (each once), when no full sync is due anyway.
    std::vector<Ref<Transform>> moved;
    // The records whose poses the library holds, as of the last full sync: colliders placed in a tree or
    // in a body, bodies in the world that are not idle. When many transforms move (a crowd walking,
    // its models animated), looking at each of these is cheaper than walking below every moved one.
    std::vector<uint32_t> placedColliders;
    std::vector<uint32_t> busyBodies;
    bool scanAll = false;  // so many moved since the last sync that the lists are looked at instead
    std::vector<Transform*> walk;
    std::vector<uint32_t> touchedBodies;
    uint64_t syncedStamp = 0;  // the transforms' change count at the last pose sync
    bool dispatching = false;
    btVector3 gravity{0, 0, 0};
    std::vector<PairKey> touching;  // the contacts after the last step, sorted
    // Contacts missing from the last step only, sorted: the solver can leave a resting pair without
    // points for one step, which must not count as leaving and landing again.
    std::vector<PairKey> fading;
    std::vector<PairKey> lost;

    // Reused from step to step and query to query.
    std::vector<std::pair<int, uint32_t>> order;  // bodies by depth, for writing poses back parents first
    std::vector<ContactEvent> candidates;
    // The pairs of colliders with a trigger side found meeting during the step, as the pair search
    // met them.
    std::vector<std::pair<const ColliderRec*, const ColliderRec*>> triggerHits;
    std::vector<ContactEvent> events;
    std::vector<Ref<Behaviour>> receivers;
    std::vector<std::pair<uint64_t, RaycastHit>> rayHits;
    std::vector<std::pair<uint64_t, Collider*>> overlapHits;
    btManifoldArray manifolds;
};

World& world();

// Conversions between engine and library values.
inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// The collider a library object and a compound child index name, or null.
ColliderRec* ColliderOf(const btCollisionObject* object, int childIndex);
BodyRec* BodyOf(const btCollisionObject* object);
// The body record of an engine body, or null before it has one.
BodyRec* RecordOf(const Rigidbody* body);

// Calls visit(owned) for every body and collider record on an object.
template <class Visit>
void ForEachOwned(const GameObject* object, Visit&& visit);
const std::vector<World::Owned>& Directory();
inline size_t DirectorySlot(const GameObject* object, size_t mask) {
    return (reinterpret_cast<uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
}
template <class Visit>
void ForEachOwned(const GameObject* object, Visit&& visit) {
    const std::vector<World::Owned>& table = Directory();
    const size_t mask = table.size() - 1;
    for (size_t i = DirectorySlot(object, mask); table[i].object; i = (i + 1) & mask)
        if (table[i].object == object) visit(table[i]);
}

// Whether a library object is a trigger's own.
bool IsTriggerObject(const btCollisionObject* object);
// Lists in World::triggerHits every pair of the two objects' colliders whose shapes meet now.
void FindTriggerOverlaps(const btCollisionObject* a, const btCollisionObject* b);

bool ValidLayer(int layer);
// Whether two library objects may touch at all under the engine's rules (both have a part to play,
// the layer matrix, bodies of one hierarchy or one joint never touch, solids need a dynamic side).
bool MayTouch(const btCollisionObject* a, const btCollisionObject* b);

}  // namespace engine::detail
