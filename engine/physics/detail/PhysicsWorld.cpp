#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <array>

#include "engine/core/Debug.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::detail {
namespace {

// Row n holds the layers that layer n ignores.
Static<std::array<uint32_t, 32>> ignoredLayers;

// Never freed: colliders destroyed by the last static destructors may still unregister.
std::unique_ptr<World>* worldSlot = new std::unique_ptr<World>(new World());

// A fresh library world on every reset (objects are all destroyed by then), so a run never depends
// on the broadphase's history from an earlier one.
const bool registered = ProcessState::Register([] {
    Physics::gravity = Vector3(0.0f, -9.81f, 0.0f);
    World& w = world();
    const bool empty =
        std::none_of(w.colliders.begin(), w.colliders.end(), [](auto& r) { return r->collider; }) &&
        std::none_of(w.bodies.begin(), w.bodies.end(), [](auto& r) { return r->body; }) &&
        std::none_of(w.joints.begin(), w.joints.end(), [](auto& r) { return r->joint; });
    if (empty) {
        worldSlot->reset(new World());
    } else {
        w.dispatching = false;
        w.touching.clear();
        w.fading.clear();
        w.events.clear();
    }
});

// Only a transform's first change since the last sync is listed; a full sync that is due anyway
// looks at everything.
void OnTransformChanged(Transform* changed, uint64_t previousChange) {
    World& w = world();
    if (w.structureDirty || w.scanAll || (w.liveColliders == 0 && w.liveBodies == 0) ||
        previousChange > w.syncedStamp)
        return;
    // Walking below each moved transform costs about a few records' looks each.
    if (4 * w.moved.size() >= w.placedColliders.size() + w.busyBodies.size()) {
        w.scanAll = true;
        w.moved.clear();
        return;
    }
    w.moved.emplace_back(changed);
}
const bool observing = (Transform::changeObserver = &OnTransformChanged, true);

void RunPhysicsStep() { PhysicsWorld::Step(Time::fixedDeltaTime); }
const bool hooked = FrameHooks::Add(FramePhase::PhysicsStep, &RunPhysicsStep);

// Pairs the rules rule out for as long as both objects stay where they are in the broadphase never
// enter its pair list: neither side has a body (the yard's statics lying on the ground), a side takes
// no part (a dormant collider, a body without parts), or the layer matrix keeps them apart (a crowd of
// zombies at the wall). Whatever changes one of these places the object again, so its pairs are
// filtered anew; the rest of the rules are the dispatcher's, every step.
struct PairFilter : btOverlapFilterCallback {
    struct Pairing {
        bool out = false;
        bool body = false;
        int layer = 0;
    };
    static Pairing Of(const btBroadphaseProxy* proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        Pairing p;
        if (object->getUserIndex() == static_cast<int>(OwnerKind::Body)) {
            const auto* rec = static_cast<const BodyRec*>(object->getUserPointer());
            p.out = !rec->body || rec->parts.empty();
            p.body = true;
            p.layer = rec->layer;
            return p;
        }
        const ColliderRec* rec = ColliderOf(object, -1);
        p.body = true;  // not the engine's: left to the dispatcher
        if (!rec) return p;
        p.out = rec->role == Role::Dormant;
        p.body = rec->body != kNone;
        p.layer = rec->layer;
        return p;
    }
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        // The layer matrix, as placed in the proxies' filter fields: a crowd on one layer that ignores
        // itself is turned down here without a look at the records.
        if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask)) return false;
        const Pairing a = Of(proxy0);
        const Pairing b = Of(proxy1);
        if (a.out || b.out || !(a.body || b.body)) return false;
        return !PhysicsWorld::LayersIgnored(a.layer, b.layer);
    }
};

class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return MayTouch(a, b);
    }
};

void ClearManifolds(btBroadphasePair& pair) {
    if (!pair.m_algorithm) return;
    btManifoldArray& manifolds = world().manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

// A pair the rules turned off (the layer matrix changed, a joint tied them) drops its old contact
// points, so the solver does not keep pushing on them. A pair with a trigger side needs no contact
// points at all: whether its shapes meet is all it reports.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(a, b)) {
        ClearManifolds(pair);
        return;
    }
    if (IsTriggerObject(a) || IsTriggerObject(b)) {
        ClearManifolds(pair);
        FindTriggerOverlaps(a, b);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

float Combine(PhysicMaterialCombine mode, float a, float b) {
    switch (mode) {
        case PhysicMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return a;
}

const PhysicMaterial* MaterialOf(const btCollisionObjectWrapper* wrapper) {
    const ColliderRec* rec = ColliderOf(wrapper->getCollisionObject(), wrapper->m_index);
    return rec && rec->collider ? &rec->collider->material() : nullptr;
}

// Each new contact point gets the friction and bounce of the two colliders that meet there.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
    const PhysicMaterial* ma = MaterialOf(a);
    const PhysicMaterial* mb = MaterialOf(b);
    if (!ma || !mb) return false;
    point.m_combinedFriction =
        Combine(std::max(ma->frictionCombine, mb->frictionCombine), ma->dynamicFriction, mb->dynamicFriction);
    point.m_combinedRestitution =
        Combine(std::max(ma->bounceCombine, mb->bounceCombine), ma->bounciness, mb->bounciness);
    return true;
}

bool Related(const Rigidbody* a, const Rigidbody* b) {
    return a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

// The engine's view of one library object, for the pair rules.
struct Side {
    uint32_t body = kNone;
    bool dormant = false;
    bool trigger = false;
    bool dynamic = false;
    int layer = 0;
};

Side SideOf(const btCollisionObject* object) {
    Side side;
    if (const BodyRec* rec = BodyOf(object)) {
        side.body = rec->body ? PhysicsWorld::HandleOf(rec->body) : kNone;
        side.dormant = rec->parts.empty() || !rec->body;
        side.dynamic = !rec->kinematic;
        side.layer = rec->body ? rec->body->gameObject()->layer : 0;
        return side;
    }
    const ColliderRec* rec = ColliderOf(object, -1);
    if (!rec || !rec->collider) {
        side.dormant = true;
        return side;
    }
    side.body = rec->body;
    side.dormant = rec->role == Role::Dormant;
    side.trigger = rec->role == Role::Trigger;
    side.layer = rec->layer;
    return side;
}

}  // namespace

World& world() { return **worldSlot; }

World::World() {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<Dispatcher>(configuration.get());
    dispatcher->setNearCallback(&NearCallback);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         configuration.get());
    filter = std::make_unique<PairFilter>();
    dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
    dormantPairs = std::make_unique<btNullPairCache>();
    dormant = std::make_unique<btDbvtBroadphase>(dormantPairs.get());
    dormant->m_deferedcollide = true;  // moving a dormant object never searches for pairs
    // Objects that do not move by physics get their boxes from the engine when their transforms move.
    dynamics->setForceUpdateAllAabbs(false);
    dynamics->setGravity(btVector3(0, 0, 0));
    gContactAddedCallback = &CombineMaterials;
}

World::~World() {
    for (auto& joint : joints)
        if (joint->constraint) dynamics->removeConstraint(joint->constraint.get());
    for (auto& body : bodies)
        if (body->inLibrary) dynamics->removeRigidBody(body->rigid.get());
    for (auto& rec : colliders)
        if (rec->inWorld) RemoveColliderObject(*rec);
}

void World::AddObject(btCollisionObject* object) {
    // Its layer's bit and the layers it may touch; everything for an object on no valid layer.
    int layer = -1;
    if (const BodyRec* body = BodyOf(object)) {
        layer = body->layer;
    } else if (const ColliderRec* rec = ColliderOf(object, -1)) {
        layer = rec->layer;
    }
    int group = btBroadphaseProxy::AllFilter;
    int mask = btBroadphaseProxy::AllFilter;
    if (ValidLayer(layer)) {
        group = static_cast<int>(1u << layer);
        mask = static_cast<int>(~(*ignoredLayers)[static_cast<size_t>(layer)]);
    }
    if (auto* rigid = btRigidBody::upcast(object)) {
        dynamics->addRigidBody(rigid, group, mask);
    } else {
        dynamics->addCollisionObject(object, group, mask);
    }
}

void World::RemoveObject(btCollisionObject* object) {
    if (auto* rigid = btRigidBody::upcast(object)) {
        dynamics->removeRigidBody(rigid);
    } else {
        dynamics->removeCollisionObject(object);
    }
}

void World::EnterLibrary(BodyRec& rec) {
    if (rec.inLibrary) return;
    AddObject(rec.rigid.get());
    rec.inLibrary = true;
    parked[PhysicsWorld::HandleOf(rec.body)] = nullptr;
}

void World::LeaveLibrary(BodyRec& rec) {
    if (!rec.inLibrary) return;
    RemoveObject(rec.rigid.get());
    rec.inLibrary = false;
}

void World::AddColliderObject(ColliderRec& rec, btVector3 boxMin, btVector3 boxMax) {
    btCollisionObject* object = rec.object.get();
    rec.inWorld = true;
    rec.inDormantTree = rec.role == Role::Dormant;
    if (!rec.inDormantTree) {
        AddObject(object);
        SetColliderBox(rec, boxMin, boxMax);
        return;
    }
    object->setBroadphaseHandle(dormant->createProxy(
        boxMin, boxMax, object->getCollisionShape()->getShapeType(), object, btBroadphaseProxy::DefaultFilter,
        btBroadphaseProxy::AllFilter, dispatcher.get()));
}

void World::RemoveColliderObject(ColliderRec& rec) {
    btCollisionObject* object = rec.object.get();
    if (rec.inDormantTree) {
        dormant->destroyProxy(object->getBroadphaseHandle(), dispatcher.get());
        object->setBroadphaseHandle(nullptr);
    } else {
        RemoveObject(object);
    }
    rec.inWorld = false;
    rec.inDormantTree = false;
}

void World::SetColliderBox(ColliderRec& rec, btVector3 boxMin, btVector3 boxMax) {
    btBroadphaseInterface& tree = rec.inDormantTree ? static_cast<btBroadphaseInterface&>(*dormant)
                                                    : static_cast<btBroadphaseInterface&>(*broadphase);
    tree.setAabb(rec.object->getBroadphaseHandle(), boxMin, boxMax, dispatcher.get());
}

ColliderRec* ColliderOf(const btCollisionObject* object, int childIndex) {
    World& w = world();
    if (object->getUserIndex() == static_cast<int>(OwnerKind::Collider))
        return static_cast<ColliderRec*>(object->getUserPointer());
    if (object->getUserIndex() != static_cast<int>(OwnerKind::Body)) return nullptr;
    const auto* body = static_cast<const BodyRec*>(object->getUserPointer());
    if (childIndex < 0 || childIndex >= static_cast<int>(body->parts.size())) return nullptr;
    return w.colliders[body->parts[static_cast<size_t>(childIndex)]].get();
}

BodyRec* BodyOf(const btCollisionObject* object) {
    if (object->getUserIndex() != static_cast<int>(OwnerKind::Body)) return nullptr;
    return static_cast<BodyRec*>(object->getUserPointer());
}

BodyRec* RecordOf(const Rigidbody* body) {
    const uint32_t handle = body ? PhysicsWorld::HandleOf(body) : kNone;
    return handle == kNone ? nullptr : world().bodies[handle].get();
}

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

bool MayTouch(const btCollisionObject* a, const btCollisionObject* b) {
    const Side sa = SideOf(a);
    const Side sb = SideOf(b);
    if (sa.dormant || sb.dormant) return false;
    if (sa.body == kNone && sb.body == kNone) return false;
    if (sa.body == sb.body) return false;
    if (PhysicsWorld::LayersIgnored(sa.layer, sb.layer)) return false;
    if (sa.body != kNone && sb.body != kNone) {
        const World& w = world();
        if (Related(w.bodies[sa.body]->body, w.bodies[sb.body]->body)) return false;
    }
    if (!a->checkCollideWith(b)) return false;  // tied by a joint
    return sa.trigger || sb.trigger || sa.dynamic || sb.dynamic;
}

// --- Registration ---------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* collider) {
    World& w = world();
    uint32_t index;
    if (!w.freeColliders.empty()) {
        index = w.freeColliders.back();
        w.freeColliders.pop_back();
    } else {
        index = static_cast<uint32_t>(w.colliders.size());
        w.colliders.push_back(std::make_unique<ColliderRec>());
    }
    ColliderRec& rec = *w.colliders[index];
    rec = ColliderRec();
    w.asleep.resize(w.colliders.size(), 0);
    w.asleep[index] = 0;
    rec.collider = collider;
    rec.id = collider->GetInstanceID();
    collider->handle_ = index;
    ++w.liveColliders;
    w.directoryDirty = true;
    w.structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    World& w = world();
    if (collider->handle_ == kNone) return;
    ColliderRec& rec = *w.colliders[collider->handle_];
    if (rec.inWorld) w.RemoveColliderObject(rec);
    if (rec.role == Role::BodyPart && rec.body != kNone) {
        // Its body drops the part at once: contact points must never name a freed collider, nor its
        // compound the part's shape, which is freed below.
        std::erase(w.bodies[rec.body]->parts, collider->handle_);
        TakeOutBody(rec.body);
    }
    Forget(collider);
    if (rec.woken) std::erase(w.woken, collider->handle_);
    rec = ColliderRec();
    w.asleep[collider->handle_] = 0;
    w.freeColliders.push_back(collider->handle_);
    collider->handle_ = kNone;
    --w.liveColliders;
    w.directoryDirty = true;
    w.structureDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody* body) {
    World& w = world();
    uint32_t index;
    if (!w.freeBodies.empty()) {
        index = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        index = static_cast<uint32_t>(w.bodies.size());
        w.bodies.push_back(std::make_unique<BodyRec>());
    }
    BodyRec& rec = *w.bodies[index];
    rec = BodyRec();
    w.parked.resize(w.bodies.size(), nullptr);
    w.parked[index] = nullptr;
    rec.body = body;
    body->handle_ = index;
    ++w.liveBodies;
    w.directoryDirty = true;
    w.structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    World& w = world();
    if (body->handle_ == kNone) return;
    const uint32_t index = body->handle_;
    BodyRec& rec = *w.bodies[index];
    // Joints on or to it go first: a constraint must never outlive a body it holds.
    for (auto& joint : w.joints) {
        if (joint->constraint && (joint->bodyA == index || joint->bodyB == index)) {
            w.dynamics->removeConstraint(joint->constraint.get());
            joint->constraint.reset();
            joint->dirty = true;
        }
    }
    w.LeaveLibrary(rec);
    for (auto& collider : w.colliders) {
        if (collider->collider && collider->body == index) {
            // Its parts and triggers find their new place at the next sync.
            if (collider->inWorld) w.RemoveColliderObject(*collider);
            collider->body = kNone;
            collider->role = Role::Dormant;
            collider->child = -1;
        }
    }
    rec = BodyRec();
    w.parked[index] = nullptr;
    w.freeBodies.push_back(index);
    body->handle_ = kNone;
    --w.liveBodies;
    w.directoryDirty = true;
    w.structureDirty = true;
}

void PhysicsWorld::AddJoint(Joint* joint) {
    World& w = world();
    uint32_t index;
    if (!w.freeJoints.empty()) {
        index = w.freeJoints.back();
        w.freeJoints.pop_back();
    } else {
        index = static_cast<uint32_t>(w.joints.size());
        w.joints.push_back(std::make_unique<JointRec>());
    }
    *w.joints[index] = JointRec();
    w.joints[index]->joint = joint;
    joint->handle_ = index;
}

void PhysicsWorld::RemoveJoint(Joint* joint) {
    World& w = world();
    if (joint->handle_ == kNone) return;
    JointRec& rec = *w.joints[joint->handle_];
    if (rec.constraint) {
        w.dynamics->removeConstraint(rec.constraint.get());
        w.idleChanged = true;
    }
    rec = JointRec();
    w.freeJoints.push_back(joint->handle_);
    joint->handle_ = kNone;
}

void PhysicsWorld::JointChanged(Joint* joint) {
    if (joint->handle_ != kNone) world().joints[joint->handle_]->dirty = true;
}

void PhysicsWorld::ShapeChanged(Collider* collider) {
    World& w = world();
    if (collider->handle_ == kNone) return;
    w.colliders[collider->handle_]->shapeDirty = true;
    w.structureDirty = true;
}

void PhysicsWorld::Forget(const Collider* collider) {
    const uint64_t id = collider->GetInstanceID();
    auto involves = [id](const PairKey& key) { return key.first == id || key.second == id; };
    std::erase_if(world().touching, involves);
    std::erase_if(world().fading, involves);
}

void PhysicsWorld::Enabled(const Collider* collider) {
    World& w = world();
    if (collider->handle_ == kNone) return;
    ColliderRec& rec = *w.colliders[collider->handle_];
    if (rec.inWorld || rec.role != Role::Dormant || rec.woken) return;
    w.asleep[collider->handle_] = 0;
    rec.woken = true;
    w.woken.push_back(collider->handle_);
}

uint32_t PhysicsWorld::HandleOf(const Rigidbody* body) { return body->handle_; }

uint32_t PhysicsWorld::HandleOf(const Collider* collider) { return collider->handle_; }

// Objects are known only once their components have been attached, so the table is made when asked.
const std::vector<World::Owned>& Directory() {
    World& w = world();
    if (!w.directoryDirty) return w.directory;
    size_t size = 16;
    while (size < 2 * static_cast<size_t>(w.liveColliders + w.liveBodies) + 2) size *= 2;
    w.directory.assign(size, World::Owned{nullptr, 0, false});
    const size_t mask = size - 1;
    auto insert = [&](const GameObject* object, uint32_t handle, bool body) {
        size_t i = DirectorySlot(object, mask);
        while (w.directory[i].object) i = (i + 1) & mask;
        w.directory[i] = {object, handle, body};
    };
    bool complete = true;  // a component still being attached has no object yet: look again later
    for (uint32_t i = 0; i < w.colliders.size(); ++i) {
        const Collider* c = w.colliders[i]->collider;
        if (c && c->gameObject()) insert(c->gameObject(), i, false);
        complete = complete && (!c || c->gameObject());
    }
    for (uint32_t i = 0; i < w.bodies.size(); ++i) {
        const Rigidbody* b = w.bodies[i]->body;
        if (b && b->gameObject()) insert(b->gameObject(), i, true);
        complete = complete && (!b || b->gameObject());
    }
    w.directoryDirty = !complete;
    ++w.directoryEpoch;
    return w.directory;
}

Rigidbody* PhysicsWorld::FindBody(const Collider* collider) {
    if (!collider->gameObject()) return nullptr;
    World& w = world();
    for (const Transform* t = collider->transform(); t; t = t->parent()) {
        Rigidbody* found = nullptr;
        ForEachOwned(t->gameObject(), [&](const World::Owned& owned) {
            if (owned.body) found = w.bodies[owned.handle]->body;
        });
        if (found) return found;
    }
    return nullptr;
}

Vector3 PhysicsWorld::WorldCenterOfMass(const Rigidbody* body) {
    const BodyRec* rec = RecordOf(body);
    const Transform* t = body->transform();
    if (!rec || rec->parts.empty()) return t->position();
    return t->position() + t->rotation() * rec->centerOfMass;
}

void PhysicsWorld::IgnoreLayers(int layer1, int layer2, bool ignore) {
    if (LayersIgnored(layer1, layer2) == ignore) return;
    world().layersChanged = true;
    world().structureDirty = true;
    auto& rows = *ignoredLayers;
    const uint32_t bit2 = 1u << layer2;
    const uint32_t bit1 = 1u << layer1;
    rows[static_cast<size_t>(layer1)] =
        ignore ? rows[static_cast<size_t>(layer1)] | bit2 : rows[static_cast<size_t>(layer1)] & ~bit2;
    rows[static_cast<size_t>(layer2)] =
        ignore ? rows[static_cast<size_t>(layer2)] | bit1 : rows[static_cast<size_t>(layer2)] & ~bit1;
}

bool PhysicsWorld::LayersIgnored(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return ((*ignoredLayers)[static_cast<size_t>(layer1)] >> layer2) & 1u;
}

void PhysicsWorld::Step(float step) {
    World& w = world();
    if (w.dispatching) {
        Debug::LogError("Physics.Simulate can't run inside a collision or trigger callback.");
        return;
    }
    Refresh(step);
    PushBodies(step);
    w.triggerHits.clear();
    w.dynamics->stepSimulation(step, 0, step);
    PullBodies();
    FindContacts();
    Dispatch();
}

}  // namespace engine::detail
