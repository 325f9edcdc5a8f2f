// Keeping the library's world and the engine's objects in step: roles and shapes, bodies, joints, and
// poses both ways (the engine's transforms are the truth between steps, the library's during one).
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::detail {
namespace {

// Broadphase boxes are this much larger than the shapes, as the library does for its own.
constexpr float kBoxMargin = 0.02f;

btTransform PoseOf(const WorldShape& placed) {
    return btTransform(ToBt(placed.rotation), ToBt(placed.center));
}

bool SameDims(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfHeight == b.halfHeight && a.axis == b.axis;
}

bool Stale(const ColliderRec& rec) {
    return rec.syncedAt == 0 || rec.collider->transform()->lastChangeInChain() > rec.syncedAt;
}

float Volume(const WorldShape& placed) {
    if (placed.kind == ShapeKind::Box)
        return 8.0f * placed.halfExtents.x * placed.halfExtents.y * placed.halfExtents.z;
    const float r = placed.radius;
    return 4.18879f * r * r * r + 6.28319f * r * r * placed.halfHeight;
}

std::unique_ptr<btCollisionShape> BuildShape(const WorldShape& placed) {
    switch (placed.kind) {
        case ShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(placed.halfExtents));
            const float least = std::min({placed.halfExtents.x, placed.halfExtents.y, placed.halfExtents.z});
            box->setMargin(std::min(0.04f, least));
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(placed.radius);
        case ShapeKind::Capsule:
            if (placed.axis == 0)
                return std::make_unique<btCapsuleShapeX>(placed.radius, 2.0f * placed.halfHeight);
            if (placed.axis == 2)
                return std::make_unique<btCapsuleShapeZ>(placed.radius, 2.0f * placed.halfHeight);
            return std::make_unique<btCapsuleShape>(placed.radius, 2.0f * placed.halfHeight);
    }
    return nullptr;
}

btVector3 BoxMin(const Bounds& box) { return ToBt(box.min() - Vector3(kBoxMargin, kBoxMargin, kBoxMargin)); }
btVector3 BoxMax(const Bounds& box) { return ToBt(box.max() + Vector3(kBoxMargin, kBoxMargin, kBoxMargin)); }

void SetBox(btCollisionObject* object, const Bounds& box) {
    World& w = world();
    w.broadphase->setAabb(object->getBroadphaseHandle(), BoxMin(box), BoxMax(box), w.dispatcher.get());
}

void SetBox(ColliderRec& rec) {
    const Bounds box = WorldBounds(rec.placed);
    world().SetColliderBox(rec, BoxMin(box), BoxMax(box));
}

// The body's broadphase box: around its parts where they are now.
// A body without parts pairs with nothing and no query finds it: its box is left where it is.
void SetBodyBox(BodyRec& rec) {
    World& w = world();
    if (rec.parts.empty()) return;
    const Bounds first = WorldBounds(w.colliders[rec.parts[0]]->placed);
    Bounds box = first;
    for (size_t k = 0; k < rec.parts.size(); ++k) {
        const WorldShape& placed = w.colliders[rec.parts[k]]->placed;
        // A part that holds no number is left out now and taken out at the next step.
        if (!placed.Finite()) return;
        box.Encapsulate(k == 0 ? first : WorldBounds(placed));
    }
    SetBox(rec.rigid.get(), box);
}

// Removes a body from the world until it is rebuilt, with the joints that hold it.
void TakeOut(uint32_t index) {
    World& w = world();
    BodyRec& rec = *w.bodies[index];
    rec.dirty = true;
    for (auto& joint : w.joints) {
        if (joint->constraint && (joint->bodyA == index || joint->bodyB == index)) {
            w.dynamics->removeConstraint(joint->constraint.get());
            joint->constraint.reset();
            joint->dirty = true;
            w.idleChanged = true;
        }
    }
    w.LeaveLibrary(rec);
    rec.inWorld = false;
    w.parked[index] = nullptr;
    // The parts' shapes may be rebuilt before the body is: the compound must not keep them.
    if (rec.compound)
        while (rec.compound->getNumChildShapes() > 0)
            rec.compound->removeChildShapeByIndex(rec.compound->getNumChildShapes() - 1);
}

void PlaceOwnObject(ColliderRec& rec) {
    World& w = world();
    if (!rec.placed.Finite()) return;  // nowhere to be: out of the world until its transform has numbers
    if (!rec.object) {
        rec.object = std::make_unique<btCollisionObject>();
        rec.object->setUserIndex(static_cast<int>(OwnerKind::Collider));
        rec.object->setUserPointer(&rec);
    }
    rec.object->setCollisionShape(rec.shape.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rec.role == Role::Trigger || rec.role == Role::Dormant)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= rec.body != kNone ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    rec.object->setCollisionFlags(flags);
    rec.object->setWorldTransform(PoseOf(rec.placed));
    // Moved by the engine, never by the solver: the library need not refresh its box every step.
    rec.object->forceActivationState(ISLAND_SLEEPING);
    const Bounds box = WorldBounds(rec.placed);
    w.AddColliderObject(rec, BoxMin(box), BoxMax(box));
}

btTransform BodyPose(const BodyRec& rec) {
    const Transform* t = rec.body->transform();
    const Quaternion r = t->rotation();
    return btTransform(ToBt(r), ToBt(t->position() + r * rec.centerOfMass));
}

// The fraction kept per second that leaves 1 - drag * step of the velocity after one step, as the
// library applies damping as a power of the step.
float DampingFor(float drag, float step) {
    if (!(drag > 0.0f)) return 0.0f;
    const float kept = 1.0f - drag * step;
    if (kept <= 0.0f) return 1.0f;
    return std::clamp(1.0f - std::pow(kept, 1.0f / step), 0.0f, 1.0f);
}

btVector3 Factor(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z) {
    return {HasAny(set, x) ? 0.0f : 1.0f, HasAny(set, y) ? 0.0f : 1.0f, HasAny(set, z) ? 0.0f : 1.0f};
}

Vector3 Masked(const Vector3& v, const btVector3& factor) {
    return {v.x * factor.x(), v.y * factor.y(), v.z * factor.z()};
}

// A body whose transform holds no number stays out of the world until it does again.
bool FinitePose(const Transform* t) {
    const Vector3 p = t->position();
    const Quaternion r = t->rotation();
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(r.x) &&
           std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w);
}

// A kinematic body without parts or joints (a ragdoll's limb while its colliders sleep): nothing reads
// its pose in the library, so it is brought up to date only when something will (a joint, a move).
bool Idle(const BodyRec& rec) {
    return rec.kinematic && rec.parts.empty() && rec.rigid->getNumConstraintRefs() == 0;
}

int Depth(const Transform* t) {
    int depth = 0;
    for (t = t->parent(); t; t = t->parent()) ++depth;
    return depth;
}

}  // namespace

void PhysicsWorld::Describe(const Collider* collider, WorldShape& shape) { collider->Describe(shape); }

void PhysicsWorld::TakeOutBody(uint32_t index) { TakeOut(index); }

namespace {

void SyncCollider(ColliderRec& rec) {
    World& w = world();
    if (!rec.collider) return;
    const bool fresh = rec.fresh;
    rec.fresh = false;
    // In no tree (disabled, or without a finite shape): its shape is taken again when it is placed.
    if (rec.role == Role::Dormant && !rec.inWorld) return;
    if (!Stale(rec)) return;
    if (!fresh) PhysicsWorld::Describe(rec.collider, rec.placed);
    rec.syncedAt = rec.collider->transform()->lastChangeInChain();
    if (!SameDims(rec.placed, rec.built)) {
        rec.shapeDirty = true;
        w.structureDirty = true;
    }
    if (rec.role == Role::BodyPart) {
        if (rec.body != kNone) {
            BodyRec& body = *w.bodies[rec.body];
            if (!body.partsMoved) w.touchedBodies.push_back(rec.body);
            body.partsMoved = true;
        }
    } else if (rec.inWorld && rec.placed.Finite()) {
        rec.object->setWorldTransform(PoseOf(rec.placed));
        SetBox(rec);
    }
}

void SyncBody(uint32_t index, bool evenIdle = false) {
    World& w = world();
    BodyRec& rec = *w.bodies[index];
    if (!rec.body || !rec.inWorld || (!evenIdle && Idle(rec))) return;
    const Transform* t = rec.body->transform();
    if (t->lastChangeInChain() <= rec.syncedAt) return;
    if (!FinitePose(t)) {
        TakeOut(index);
        w.structureDirty = true;
        return;
    }
    // Moved by code: a dynamic body jumps there; a kinematic one travels there in the next step, so
    // the solver sees its speed and pushes what is in its way.
    const btTransform pose = BodyPose(rec);
    rec.rigid->setWorldTransform(pose);
    if (!rec.kinematic) {
        rec.rigid->setInterpolationWorldTransform(pose);
        rec.rigid->activate(true);
    }
    rec.syncedAt = t->lastChangeInChain();
    if (!rec.partsMoved) w.touchedBodies.push_back(index);
    rec.partsMoved = true;
}

// The colliders and bodies on a moved transform and below it.
void SyncBelow(Transform* moved) {
    World& w = world();
    w.walk.clear();
    w.walk.push_back(moved);
    while (!w.walk.empty()) {
        Transform* t = w.walk.back();
        w.walk.pop_back();
        ForEachOwned(t->gameObject(), [&](const World::Owned& owned) {
            if (owned.body) {
                SyncBody(owned.handle);
            } else {
                SyncCollider(*w.colliders[owned.handle]);
            }
        });
        for (int i = 0; i < t->childCount(); ++i) w.walk.push_back(t->GetChild(i));
    }
}

// The boxes of the bodies whose parts moved, in the order they were touched.
void FinishSync() {
    World& w = world();
    for (uint32_t index : w.touchedBodies) {
        BodyRec& rec = *w.bodies[index];
        rec.partsMoved = false;
        if (rec.body && rec.inWorld) SetBodyBox(rec);
    }
    w.touchedBodies.clear();
    w.syncedStamp = Transform::changeCount();
}

}  // namespace

// Brings every moved collider's world shape up to date, and the library's boxes with them: only those
// below transforms that changed since the last sync, unless something was added or reshaped.
void PhysicsWorld::SyncPoses() {
    World& w = world();
    if (w.structureDirty) {
        RefreshRoles();
        RebuildBodies();
        w.structureDirty = false;
        w.idleChanged = false;
        w.moved.clear();
        w.scanAll = false;
        w.placedColliders.clear();
        w.busyBodies.clear();
        for (uint32_t i = 0; i < w.colliders.size(); ++i) {
            if (w.asleep[i]) continue;
            ColliderRec& rec = *w.colliders[i];
            SyncCollider(rec);
            if (rec.collider && (rec.inWorld || rec.role == Role::BodyPart)) w.placedColliders.push_back(i);
        }
        for (uint32_t i = 0; i < w.bodies.size(); ++i) {
            if (w.parked[i]) continue;
            SyncBody(i);
            const BodyRec& rec = *w.bodies[i];
            if (rec.body && rec.inWorld && !Idle(rec)) w.busyBodies.push_back(i);
        }
    } else if (Transform::changeCount() == w.syncedStamp) {
        w.moved.clear();
        return;
    } else if (w.scanAll) {
        w.scanAll = false;
        for (uint32_t i : w.placedColliders) SyncCollider(*w.colliders[i]);
        for (uint32_t i : w.busyBodies) SyncBody(i);
    } else {
        for (const Ref<Transform>& ref : w.moved)
            if (Transform* t = ref.Get()) SyncBelow(t);
        w.moved.clear();
    }
    FinishSync();
}

namespace {

// The part one awake collider should play now, as the role check finds it.
struct RoleCheck {
    Role role = Role::Dormant;
    uint32_t body = kNone;
    int layer = 0;
    bool active = false;  // enabled, on an active object, with a finite shape: its body was looked for
    bool holds = false;   // it plays it already, placed, with a library shape built for its size
};

// Looks at one awake collider: its shape where it is now (taken here when it moved, so the sync that
// follows keeps it), and the role, body and layer it should have.
RoleCheck CheckRole(ColliderRec& rec) {
    World& w = world();
    Collider* collider = rec.collider;
    // The pose itself is copied in by the sync that follows (syncedAt stays behind for it).
    if (Stale(rec) || rec.shapeDirty) {
        PhysicsWorld::Describe(collider, rec.placed);
        rec.fresh = true;
        if (!SameDims(rec.placed, rec.built)) rec.shapeDirty = true;
    }
    const bool active = collider->isActiveAndEnabled() && rec.placed.Finite();
    // Its body changes only when bodies come or go, or when a transform's parent changes.
    Rigidbody* body = nullptr;
    if (active) {
        Directory();
        const bool known = rec.role != Role::Dormant && rec.bodyEpoch == w.directoryEpoch &&
                           Transform::parentChangeCount() == rec.bodyAt;
        body = known ? (rec.body == kNone ? nullptr : w.bodies[rec.body]->body)
                     : PhysicsWorld::FindBody(collider);
    }
    RoleCheck check;
    check.body = body ? PhysicsWorld::HandleOf(body) : kNone;
    check.role = !active               ? Role::Dormant
                 : collider->isTrigger ? Role::Trigger
                 : body                ? Role::BodyPart
                                       : Role::Static;
    check.layer = collider->gameObject()->layer;
    const bool placed = check.role == Role::BodyPart || rec.inWorld;
    check.active = active;
    check.holds = check.role == rec.role && check.body == rec.body && check.layer == rec.layer &&
                  !rec.shapeDirty && placed;
    return check;
}

// The body the check found stays known until bodies come or go or a transform's parent changes.
void NoteBody(ColliderRec& rec) {
    rec.bodyEpoch = world().directoryEpoch;
    rec.bodyAt = Transform::parentChangeCount();
}

}  // namespace

// Each collider's part: dormant, static, trigger, or a part of a body's compound shape.
void PhysicsWorld::RefreshRoles() {
    World& w = world();
    // After a change of the layer matrix everything is placed again, for the broadphase to filter its
    // pairs by the new one.
    const bool replace = w.layersChanged;
    w.layersChanged = false;
    if (replace)
        for (uint32_t i = 0; i < w.bodies.size(); ++i)
            if (w.bodies[i]->body && w.bodies[i]->inWorld) TakeOut(i);
    for (uint32_t i = 0; i < w.colliders.size(); ++i) {
        if (w.asleep[i]) continue;
        ColliderRec& rec = *w.colliders[i];
        Collider* collider = rec.collider;
        if (!collider) continue;
        // Disabled and in no tree: nothing to look at until SetEnabled lists it again.
        if (!collider->enabled() && rec.role == Role::Dormant && !rec.inWorld) {
            w.asleep[i] = !rec.woken;
            continue;
        }
        const RoleCheck check = CheckRole(rec);
        if (check.active) NoteBody(rec);
        if (check.holds && !replace) continue;
        const Role role = check.role;
        const uint32_t bodyIndex = check.body;
        const int layer = check.layer;

        if (rec.role == Role::BodyPart && rec.body != kNone) TakeOut(rec.body);
        if (role == Role::BodyPart) TakeOut(bodyIndex);
        if (rec.inWorld) w.RemoveColliderObject(rec);
        if (rec.shapeDirty || !rec.shape) {
            rec.shape = BuildShape(rec.placed);
            rec.built = rec.placed;
            rec.shapeDirty = false;
        }
        // Leaving a role ends its contacts: touching again as something else is a new contact.
        if (rec.role != role && rec.role != Role::Dormant) Forget(collider);
        rec.role = role;
        rec.body = bodyIndex;
        rec.layer = layer;
        rec.child = -1;
        // A disabled collider stays in no tree: queries never find it, and moving it costs nothing.
        if (role != Role::BodyPart && collider->enabled()) PlaceOwnObject(rec);
    }
    for (uint32_t index : w.woken) w.colliders[index]->woken = false;
    w.woken.clear();
}

void PhysicsWorld::RebuildBodies() {
    World& w = world();
    bool any = false;
    for (uint32_t i = 0; i < w.bodies.size(); ++i) {
        // A parked body stays so while it is kinematic and active: its mass and layer count only
        // once it is rebuilt.
        if (const Rigidbody* body = w.parked[i]) {
            if (!body->isKinematic || !body->gameObject()->activeInHierarchy()) TakeOut(i);
            any = any || !w.parked[i];
            continue;
        }
        BodyRec& rec = *w.bodies[i];
        if (!rec.body) continue;
        // A body in the world whose pose loses its numbers is taken out where its pose is synced.
        const bool active = rec.body->gameObject()->activeInHierarchy() &&
                            (rec.inWorld || FinitePose(rec.body->transform()));
        if (!rec.dirty &&
            (rec.inWorld != active || rec.kinematic != rec.body->isKinematic ||
             rec.mass != rec.body->mass() || (rec.inWorld && rec.layer != rec.body->gameObject()->layer)))
            TakeOut(i);
        any = any || rec.dirty;
    }
    if (!any) return;
    for (auto& slot : w.bodies)
        if (slot->body && slot->dirty) slot->parts.clear();
    for (uint32_t i = 0; i < w.colliders.size(); ++i) {
        const ColliderRec& rec = *w.colliders[i];
        if (rec.collider && rec.role == Role::BodyPart && w.bodies[rec.body]->dirty)
            w.bodies[rec.body]->parts.push_back(i);
    }
    for (auto& slot : w.bodies) {
        BodyRec& rec = *slot;
        if (!rec.body || !rec.dirty) continue;
        rec.dirty = false;
        Rigidbody* body = rec.body;
        if (!body->gameObject()->activeInHierarchy() || !FinitePose(body->transform())) continue;
        const Transform* t = body->transform();
        const Vector3 origin = t->position();
        const Quaternion inverse = Quaternion::Inverse(t->rotation());

        // The centre of mass: the parts' centres weighted by their volumes.
        Vector3 sum = Vector3::zero();
        float total = 0.0f;
        for (uint32_t part : rec.parts) {
            const WorldShape& placed = w.colliders[part]->placed;
            const float volume = std::max(Volume(placed), 1e-6f);
            sum += (inverse * (placed.center - origin)) * volume;
            total += volume;
        }
        rec.centerOfMass = total > 0.0f ? sum / total : Vector3::zero();

        if (!rec.compound) rec.compound = std::make_unique<btCompoundShape>(true);
        if (!rec.empty) rec.empty = std::make_unique<StillShape>(body->handle_);
        for (size_t k = 0; k < rec.parts.size(); ++k) {
            ColliderRec& part = *w.colliders[rec.parts[k]];
            const btTransform local(ToBt(inverse * part.placed.rotation),
                                    ToBt(inverse * (part.placed.center - origin) - rec.centerOfMass));
            rec.compound->addChildShape(local, part.shape.get());
            part.child = static_cast<int>(k);
        }
        btCollisionShape* shape = rec.parts.empty() ? static_cast<btCollisionShape*>(rec.empty.get())
                                                    : static_cast<btCollisionShape*>(rec.compound.get());
        const float mass = body->isKinematic ? 0.0f : body->mass();
        btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);
        if (!rec.parts.empty() && mass > 0.0f) rec.compound->calculateLocalInertia(mass, inertia);
        if (!rec.rigid) {
            rec.rigid = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
            rec.rigid->setUserIndex(static_cast<int>(OwnerKind::Body));
            rec.rigid->setUserPointer(&rec);
        } else {
            rec.rigid->setCollisionShape(shape);
            rec.rigid->setMassProps(mass, inertia);
        }
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (body->isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rec.rigid->setCollisionFlags(flags);
        rec.rigid->setFlags(BT_DISABLE_WORLD_GRAVITY | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        const btTransform pose = BodyPose(rec);
        rec.rigid->setWorldTransform(pose);
        rec.rigid->setInterpolationWorldTransform(pose);
        rec.rigid->setLinearVelocity(body->isKinematic ? btVector3(0, 0, 0) : ToBt(body->velocity_));
        rec.rigid->setAngularVelocity(body->isKinematic ? btVector3(0, 0, 0) : ToBt(body->angularVelocity_));
        rec.rigid->setInterpolationLinearVelocity(rec.rigid->getLinearVelocity());
        rec.rigid->setInterpolationAngularVelocity(rec.rigid->getAngularVelocity());
        // A kinematic body without parts (a ragdoll's limb while its colliders sleep) is left out of the
        // library's per-step box updates: moving with its animated model, it would search the
        // broadphase at every step for pairs it never makes.
        const int state = !body->isKinematic  ? ACTIVE_TAG
                          : rec.parts.empty() ? ISLAND_SLEEPING
                                              : DISABLE_DEACTIVATION;
        rec.rigid->forceActivationState(state);
        rec.rigid->setDeactivationTime(0.0f);
        rec.rigid->updateInertiaTensor();
        rec.layer = body->gameObject()->layer;  // before adding: the broadphase filters its pairs by it
        if (!body->isKinematic || !rec.parts.empty()) {
            w.EnterLibrary(rec);
        } else {
            w.parked[body->handle_] = body;
            // Forces are refused while it is kinematic: none left over may act once it is dynamic.
            body->pendingAcceleration_ = body->pendingTorque_ = Vector3::zero();
            body->pendingAngularAcceleration_ = body->pendingTorqueImpulse_ = Vector3::zero();
        }
        rec.inWorld = true;
        rec.kinematic = body->isKinematic;
        rec.mass = body->mass();
        rec.syncedAt = t->lastChangeInChain();
        rec.partsAt = 0;
        body->sleeping_ = false;
        SetBodyBox(rec);
    }
}

// Joints are (re)made whenever they or their bodies changed, from the poses of that moment.
void PhysicsWorld::RefreshJoints(float step) {
    World& w = world();
    for (auto& slot : w.joints) {
        JointRec& rec = *slot;
        Joint* joint = rec.joint;
        if (!joint || !rec.dirty) continue;
        w.idleChanged = true;
        if (rec.constraint) {
            w.dynamics->removeConstraint(rec.constraint.get());
            rec.constraint.reset();
        }
        BodyRec* a = RecordOf(joint->GetComponent<Rigidbody>());
        Rigidbody* connected = joint->connectedBody();
        BodyRec* b = RecordOf(connected);
        // The joint is made from the bodies' poses of now, idle ones included.
        if (a) SyncBody(a->body->handle_, true);
        if (b) SyncBody(b->body->handle_, true);
        if (!a || !a->inWorld || (connected && (!b || !b->inWorld)) || a == b) continue;
        // A parked body joins the library's world to be held.
        w.EnterLibrary(*a);
        if (b) w.EnterLibrary(*b);
        rec.dirty = false;
        rec.bodyA = a->body->handle_;
        rec.bodyB = b ? b->body->handle_ : kNone;
        btRigidBody& rigidA = *a->rigid;
        btRigidBody& rigidB = b ? *b->rigid : btTypedConstraint::getFixedBody();
        const btTransform poseA = rigidA.getWorldTransform();
        const btTransform poseB = b ? rigidB.getWorldTransform() : btTransform::getIdentity();
        const btVector3 anchor = ToBt(joint->transform()->TransformPoint(joint->anchor()));
        if (auto* hinge = dynamic_cast<HingeJoint*>(joint)) {
            const btVector3 axis = ToBt(joint->transform()->TransformDirection(hinge->axis()).normalized());
            auto constraint = std::make_unique<btHingeConstraint>(
                rigidA, rigidB, poseA.inverse() * anchor, poseB.inverse() * anchor,
                poseA.getBasis().transpose() * axis, poseB.getBasis().transpose() * axis);
            if (hinge->useLimits())
                constraint->setLimit(hinge->limits().min * Mathf::Deg2Rad,
                                     hinge->limits().max * Mathf::Deg2Rad);
            rec.constraint = std::move(constraint);
        } else {
            const btTransform at(btQuaternion::getIdentity(), anchor);
            rec.constraint = std::make_unique<btFixedConstraint>(rigidA, rigidB, poseA.inverse() * at,
                                                                 poseB.inverse() * at);
        }
        if (std::isfinite(joint->breakForce()))
            rec.constraint->setBreakingImpulseThreshold(joint->breakForce() * step);
        w.dynamics->addConstraint(rec.constraint.get(), true);
    }
}

// Parts that moved against their body (an animated limb under a kinematic root) move in its compound.
void PhysicsWorld::UpdateParts() {
    World& w = world();
    for (uint32_t i = 0; i < w.bodies.size(); ++i) {
        if (w.parked[i]) continue;
        BodyRec& rec = *w.bodies[i];
        if (!rec.body || !rec.inWorld || rec.parts.empty()) continue;
        uint64_t latest = 0;
        for (uint32_t part : rec.parts) latest = std::max(latest, w.colliders[part]->syncedAt);
        if (latest <= rec.partsAt) continue;
        rec.partsAt = latest;
        const Transform* t = rec.body->transform();
        Vector3 origin;
        Quaternion inverse;
        bool framed = false;  // the body's frame, taken once a part needs it
        bool moved = false;
        for (size_t k = 0; k < rec.parts.size(); ++k) {
            const ColliderRec& part = *w.colliders[rec.parts[k]];
            // A part on the body's own object moves only with it (a new centre rebuilds the body).
            if (part.collider->transform() == t) continue;
            if (!framed) {
                origin = t->position();
                inverse = Quaternion::Inverse(t->rotation());
                framed = true;
            }
            const WorldShape& placed = part.placed;
            const btTransform local(ToBt(inverse * placed.rotation),
                                    ToBt(inverse * (placed.center - origin) - rec.centerOfMass));
            const btTransform& old = rec.compound->getChildTransform(static_cast<int>(k));
            // Rounding from writing the body's pose back must not count as a move.
            if ((old.getOrigin() - local.getOrigin()).length2() < 1e-10f &&
                std::fabs(old.getRotation().dot(local.getRotation())) > 1.0f - 1e-6f)
                continue;
            rec.compound->updateChildTransform(static_cast<int>(k), local, false);
            moved = true;
        }
        if (moved) {
            rec.compound->recalculateLocalAabb();
            w.dynamics->updateSingleAabb(rec.rigid.get());
        }
    }
}

namespace {

// Whether the full check would leave a body as it is: a parked one kinematic and active; one in the
// world active, of the kind, mass and layer it was built with; one out of it still inactive or
// without numbers (taking such a body out again changes nothing).
bool BodyHolds(uint32_t index) {
    World& w = world();
    if (const Rigidbody* body = w.parked[index])
        return body->isKinematic && body->gameObject()->activeInHierarchy();
    const BodyRec& rec = *w.bodies[index];
    const Rigidbody* body = rec.body;
    if (!body) return true;
    if (rec.dirty) return false;
    const GameObject* object = body->gameObject();
    if (!rec.inWorld) return !object->activeInHierarchy() || !FinitePose(body->transform());
    return object->activeInHierarchy() && rec.kinematic == body->isKinematic && rec.mass == body->mass() &&
           rec.layer == object->layer;
}

// Whether the full check of roles and bodies would find nothing to change: no collider or body came,
// went or was reshaped, no flag changed (enabled, active, trigger, layer, kinematic, mass), no joint
// was made or broken, and nothing that moved lost its numbers, changed size or body. On the way it
// does what the full check does to records that hold: takes the shapes of moved colliders, notes
// their bodies, and puts disabled colliders in no tree to sleep.
bool NothingToRecheck() {
    World& w = world();
    if (w.structureDirty || w.idleChanged || w.directoryDirty || !w.woken.empty()) return false;
    for (uint32_t i = 0; i < w.colliders.size(); ++i) {
        if (w.asleep[i]) continue;
        ColliderRec& rec = *w.colliders[i];
        const Collider* collider = rec.collider;
        if (!collider) continue;
        if (!collider->enabled() && rec.role == Role::Dormant && !rec.inWorld) {
            w.asleep[i] = 1;  // none is woken
            continue;
        }
        const RoleCheck check = CheckRole(rec);
        if (!check.holds) return false;
        if (check.active) NoteBody(rec);
    }
    for (uint32_t i = 0; i < w.bodies.size(); ++i)
        if (!BodyHolds(i)) return false;
    return true;
}

// The full sync's work when the checks hold: the same colliders and bodies in the same order (the
// lists are the full sync's own, still true), so the library sees the same calls.
void SyncListed() {
    World& w = world();
    w.moved.clear();
    w.scanAll = false;
    for (uint32_t i : w.placedColliders) SyncCollider(*w.colliders[i]);
    for (uint32_t i : w.busyBodies) SyncBody(i);
    FinishSync();
}

}  // namespace

// Before a step everything is looked at: flags such as isTrigger, enabled or a body's kind are plain
// values, noticed here by comparing them with the records; only a change runs the full check.
void PhysicsWorld::Refresh(float step) {
    World& w = world();
    if (NothingToRecheck()) {
        SyncListed();
    } else {
        w.structureDirty = true;
        SyncPoses();
    }
    UpdateParts();
    RefreshJoints(step);
    if (w.gravity != ToBt(Physics::gravity)) w.gravity = ToBt(Physics::gravity);
}

void PhysicsWorld::PushBodies(float step) {
    World& w = world();
    for (uint32_t index = 0; index < w.bodies.size(); ++index) {
        // A parked body needs a look only when code moves it.
        if (Rigidbody* body = w.parked[index]) {
            body->stepVelocity_ = body->velocity_;
            body->wake_ = false;
            if (!body->hasPendingPosition_ && !body->hasPendingRotation_) continue;
            ++w.parkedMoves;
        }
        BodyRec& rec = *w.bodies[index];
        Rigidbody* body = rec.body;
        if (!body || !rec.inWorld) continue;
        btRigidBody& rigid = *rec.rigid;
        body->stepVelocity_ = body->velocity_;
        rec.movePosition = body->hasPendingPosition_;
        rec.moveRotation = body->hasPendingRotation_;
        rec.moveTo = body->pendingPosition_;
        rec.turnTo = body->pendingRotation_;
        body->hasPendingPosition_ = body->hasPendingRotation_ = false;
        const bool wake = body->wake_;
        body->wake_ = false;
        if (rec.kinematic) {
            body->pendingAcceleration_ = body->pendingTorque_ = Vector3::zero();
            body->pendingAngularAcceleration_ = body->pendingTorqueImpulse_ = Vector3::zero();
            if (rec.movePosition || rec.moveRotation) {
                if (Idle(rec)) SyncBody(index, true);  // its pose was left behind while nothing read it
                btTransform pose = rigid.getWorldTransform();
                const Quaternion r = rec.moveRotation ? rec.turnTo : FromBt(pose.getRotation());
                const Vector3 p = rec.movePosition ? rec.moveTo : body->transform()->position();
                rigid.setWorldTransform(btTransform(ToBt(r), ToBt(p + r * rec.centerOfMass)));
            }
            continue;
        }
        const RigidbodyConstraints frozen = body->constraints;
        const btVector3 linear =
            Factor(frozen, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                   RigidbodyConstraints::FreezePositionZ);
        const btVector3 angular =
            Factor(frozen, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                   RigidbodyConstraints::FreezeRotationZ);
        rigid.setLinearFactor(linear);
        rigid.setAngularFactor(angular);
        Vector3 spin = body->angularVelocity_ + body->pendingAngularAcceleration_ * step;
        const float fastest = std::max(0.0f, body->maxAngularVelocity);
        if (spin.magnitude() > fastest) spin = spin.normalized() * fastest;
        body->velocity_ = Masked(body->velocity_, linear);
        body->angularVelocity_ = Masked(spin, angular);
        rigid.setLinearVelocity(ToBt(body->velocity_));
        rigid.setAngularVelocity(ToBt(body->angularVelocity_));
        rigid.setGravity(body->useGravity ? w.gravity : btVector3(0, 0, 0));
        rigid.setDamping(DampingFor(body->drag, step), DampingFor(body->angularDrag, step));
        const float still = std::sqrt(2.0f * std::max(0.0f, body->sleepThreshold));
        rigid.setSleepingThresholds(still, still);
        rigid.clearForces();
        rigid.applyCentralForce(ToBt(body->pendingAcceleration_ * body->mass_));
        rigid.applyTorque(ToBt(body->pendingTorque_));
        if (body->pendingTorqueImpulse_ != Vector3::zero())
            rigid.applyTorqueImpulse(ToBt(body->pendingTorqueImpulse_));
        body->pendingAcceleration_ = body->pendingTorque_ = Vector3::zero();
        body->pendingAngularAcceleration_ = body->pendingTorqueImpulse_ = Vector3::zero();
        if (body->sleepAsked_) {
            body->sleepAsked_ = false;
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
            rigid.setActivationState(ISLAND_SLEEPING);
        } else if (wake || rec.movePosition || rec.moveRotation) {
            rigid.activate(true);
        }
    }
}

// After the step: dynamic bodies' poses and velocities back to the engine, parents before children,
// so every body ends where its own motion put it even below another moving body.
void PhysicsWorld::PullBodies() {
    World& w = world();
    w.order.clear();
    for (uint32_t i = 0; i < w.bodies.size(); ++i) {
        // A parked body moves only when code moves it (PushBodies counted those).
        if (w.parked[i] && !w.parkedMoves) continue;
        BodyRec& rec = *w.bodies[i];
        if (!rec.body || !rec.inWorld) continue;
        const bool moves = rec.kinematic ? rec.movePosition || rec.moveRotation : rec.rigid->isActive();
        rec.body->sleeping_ = !rec.kinematic && rec.rigid->getActivationState() == ISLAND_SLEEPING;
        if (rec.body->sleeping_) {
            rec.body->velocity_ = rec.body->angularVelocity_ = Vector3::zero();
        }
        if (moves) w.order.emplace_back(Depth(rec.body->transform()), i);
    }
    w.parkedMoves = 0;
    std::sort(w.order.begin(), w.order.end());
    for (const auto& [depth, i] : w.order) {
        BodyRec& rec = *w.bodies[i];
        Rigidbody* body = rec.body;
        Transform* t = body->transform();
        btTransform pose = rec.rigid->getWorldTransform();
        Quaternion r = FromBt(pose.getRotation());
        Vector3 p = FromBt(pose.getOrigin()) - r * rec.centerOfMass;
        // A move asked by code takes the place of the step's own.
        if (rec.moveRotation) r = rec.turnTo;
        if (rec.movePosition) p = rec.moveTo;
        if (rec.movePosition || rec.moveRotation) {
            pose = btTransform(ToBt(r), ToBt(p + r * rec.centerOfMass));
            rec.rigid->setWorldTransform(pose);
            rec.rigid->setInterpolationWorldTransform(pose);
        }
        t->SetPositionAndRotation(p, r);
        if (!rec.kinematic) {
            body->velocity_ = FromBt(rec.rigid->getLinearVelocity());
            body->angularVelocity_ = FromBt(rec.rigid->getAngularVelocity());
        }
        rec.syncedAt = t->lastChangeInChain();
        rec.movePosition = rec.moveRotation = false;
    }
    for (auto& slot : w.joints) {
        if (slot->joint && slot->constraint && !slot->constraint->isEnabled()) {
            w.dynamics->removeConstraint(slot->constraint.get());
            slot->constraint.reset();
            w.idleChanged = true;
            Object::Destroy(slot->joint);
        }
    }
    SyncPoses();
}

}  // namespace engine::detail
