#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {
namespace {

// Solid boxes this close still count as touching: a body resting on the ground sits exactly on its
// face after each push, give or take rounding, and must not seem to leave and land again.
constexpr float kContactSkin = 1e-3f;
constexpr uint32_t kNoBody = UINT32_MAX;

// A collider and its world box, as of the transform change count the cache was filled at.
struct Entry {
    Collider* collider;
    Vector3 min;
    Vector3 max;
    bool fresh;         // min/max are current; false for colliders that were not taking part at the fill
    uint64_t filledAt;  // the transforms' change count when min/max were filled
};

// A collider taking part in the current step.
struct Part {
    uint32_t entry;
    Rigidbody* body;
    uint32_t bodyIndex;  // the body's place in the body list (kNoBody for static colliders)
    int layer;
    bool trigger;
    bool dynamic;      // has a body that is not kinematic
    Vector3 velocity;  // its body's, as the step moved it (before contacts changed it)
};

enum class ContactKind : uint8_t { Collision, Trigger };

// Pairs are named by the colliders' instance ids (never reused), the older one first.
struct PairKey {
    uint64_t first;
    uint64_t second;
    ContactKind kind;
    auto operator<=>(const PairKey&) const = default;
};

struct Candidate {
    PairKey key;
    uint32_t a;  // parts: a is the older collider
    uint32_t b;
};

struct ContactEvent {
    ContactKind kind;
    Ref<Collider> a;
    Ref<Collider> b;
    Vector3 point;
    Vector3 normalTowardsA;
    Vector3 velocityA;
    Vector3 velocityB;
};

struct Move {
    Rigidbody* body;
    Vector3 position;
    Quaternion rotation;
    bool rotate;
    int depth;
    uint32_t order;
};

struct World {
    std::vector<Entry> entries;      // creation order
    std::vector<Rigidbody*> bodies;  // creation order
    bool cacheValid = false;
    uint64_t cacheStamp = 0;
    bool dispatching = false;
    std::vector<PairKey> touching;  // the contacts after the last step, sorted

    // Reused from step to step and query to query.
    std::vector<Move> moves;
    std::vector<Part> parts;
    std::vector<uint32_t> blockers;
    std::vector<uint32_t> movers;
    std::vector<uint32_t> sweep;
    std::vector<Candidate> candidates;
    std::vector<ContactEvent> events;
    std::vector<Ref<Behaviour>> receivers;
    std::vector<std::pair<uint32_t, RaycastHit>> rayHits;
};

// Never freed: colliders destroyed by the last static destructors may still unregister.
World& world() {
    static World* instance = new World();
    return *instance;
}

// Row n holds the layers that layer n ignores.
Static<std::array<uint32_t, 32>> ignoredLayers;

// Here rather than beside Physics: this file is linked whenever a collider or body exists.
const bool registered = ProcessState::Register([] {
    Physics::gravity = Vector3(0.0f, -9.81f, 0.0f);
    World& w = world();
    w.cacheValid = false;
    w.dispatching = false;
    w.touching.clear();
    w.events.clear();
    w.candidates.clear();
    w.receivers.clear();
});

void RunPhysicsStep() { PhysicsWorld::Step(Time::fixedDeltaTime); }
const bool hooked = FrameHooks::Add(FramePhase::PhysicsStep, &RunPhysicsStep);

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void Fill(Entry& entry) {
    const Bounds box = entry.collider->bounds();
    entry.min = box.min();
    entry.max = box.max();
    entry.fresh = true;
    entry.filledAt = Transform::changeCount();
}

// Whether an entry's box must be filled again: never filled, a shape changed since (which empties the
// whole cache), or its transform or one of its parents changed since.
bool Stale(const Entry& entry) {
    return !entry.fresh || !world().cacheValid ||
           entry.collider->transform()->lastChangeInChain() > entry.filledAt;
}

// Brings the cache up to date when any transform changed (or a shape did) since it was filled,
// refilling only the boxes whose own transforms changed.
void EnsureFresh() {
    World& w = world();
    const uint64_t stamp = Transform::changeCount();
    if (w.cacheValid && w.cacheStamp == stamp) return;
    for (Entry& entry : w.entries) {
        if (!entry.collider->isActiveAndEnabled()) {
            entry.fresh = false;
        } else if (Stale(entry)) {
            Fill(entry);
        }
    }
    w.cacheValid = true;
    w.cacheStamp = stamp;
}

// After EnsureFresh: the entry's box when its collider takes part, filling it on first use.
bool Usable(Entry& entry) {
    if (!entry.collider->isActiveAndEnabled()) return false;
    if (!entry.fresh) Fill(entry);
    return true;
}

bool BoxesTouch(const Vector3& aMin, const Vector3& aMax, const Vector3& bMin, const Vector3& bMax,
                float skin) {
    return aMin.x <= bMax.x + skin && bMin.x <= aMax.x + skin && aMin.y <= bMax.y + skin &&
           bMin.y <= aMax.y + skin && aMin.z <= bMax.z + skin && bMin.z <= aMax.z + skin;
}

int LayerOf(const Collider* collider) { return collider->gameObject()->layer; }

bool InMask(int layerMask, int layer) { return ValidLayer(layer) && (layerMask & (1 << layer)) != 0; }

// One axis of the slab test: narrows [enter, exit] to where the ray is between the two faces.
inline bool Slab(float origin, float direction, float min, float max, float& enter, float& exit,
                 int& enterAxis, int axis) {
    if (direction == 0.0f) return origin >= min && origin <= max;
    float near = (min - origin) / direction;
    float far = (max - origin) / direction;
    if (near > far) std::swap(near, far);
    if (near > enter) {
        enter = near;
        enterAxis = axis;
    }
    exit = std::min(exit, far);
    return true;
}

// Where the ray enters the box, or false. A box whose inside holds the origin is skipped; one whose
// face holds it is entered at distance 0 if the ray points inwards.
inline bool EnterBox(const Ray& ray, const Vector3& min, const Vector3& max, float& distance, int& axis) {
    const Vector3& o = ray.origin;
    const Vector3& d = ray.direction;
    if (o.x > min.x && o.x < max.x && o.y > min.y && o.y < max.y && o.z > min.z && o.z < max.z) return false;
    float enter = -Mathf::Infinity;
    float exit = Mathf::Infinity;
    int enterAxis = -1;
    if (!Slab(o.x, d.x, min.x, max.x, enter, exit, enterAxis, 0) ||
        !Slab(o.y, d.y, min.y, max.y, enter, exit, enterAxis, 1) ||
        !Slab(o.z, d.z, min.z, max.z, enter, exit, enterAxis, 2))
        return false;
    if (enterAxis < 0 || enter < 0.0f || enter > exit) return false;
    distance = enter;
    axis = enterAxis;
    return true;
}

RaycastHit MakeHit(const Ray& ray, Collider* collider, float distance, int axis) {
    RaycastHit hit;
    hit.collider = collider;
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = Vector3::zero();
    hit.normal[axis] = ray.direction[axis] > 0.0f ? -1.0f : 1.0f;
    return hit;
}

Rigidbody* BodyOn(const GameObject* go) {
    for (const auto& component : go->components())
        if (typeid(*component) == typeid(Rigidbody)) return static_cast<Rigidbody*>(component.get());
    return nullptr;
}

int Depth(const Transform* t) {
    int depth = 0;
    for (t = t->parent(); t; t = t->parent()) ++depth;
    return depth;
}

// A body never touches the bodies above or below it in its own hierarchy (the parts of one model).
bool Related(const Rigidbody* a, const Rigidbody* b) {
    return a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

// Whether two colliders of the step may touch at all, and as what.
bool PairKind(const Part& a, const Part& b, ContactKind& kind) {
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;
    if (PhysicsWorld::LayersIgnored(a.layer, b.layer)) return false;
    if (a.body && b.body && Related(a.body, b.body)) return false;
    if (a.trigger || b.trigger) {
        kind = ContactKind::Trigger;
        return true;
    }
    if (!a.dynamic && !b.dynamic) return false;
    kind = ContactKind::Collision;
    return true;
}

}  // namespace

// --- The step -------------------------------------------------------------------------------------

void PhysicsWorld::Integrate(float dt) {
    World& w = world();
    w.moves.clear();
    for (uint32_t i = 0; i < w.bodies.size(); ++i) {
        Rigidbody* body = w.bodies[i];
        body->stepIndex_ = i;
        if (!body->gameObject() || !body->gameObject()->activeInHierarchy()) continue;
        Transform* t = body->transform();
        const bool teleport = body->hasPendingPosition_;
        body->hasPendingPosition_ = false;
        if (body->isKinematic) {
            body->pendingAcceleration_ = Vector3::zero();
            body->stepVelocity_ = body->velocity_;
            if (teleport) w.moves.push_back({body, body->pendingPosition_, {}, false, Depth(t), i});
            continue;
        }

        Vector3 v = body->velocity_;
        if (body->useGravity) v += Physics::gravity * dt;
        v += body->pendingAcceleration_ * dt;
        body->pendingAcceleration_ = Vector3::zero();
        if (body->drag > 0.0f) v *= std::max(0.0f, 1.0f - body->drag * dt);
        const RigidbodyConstraints frozen = body->constraints;
        if (HasAny(frozen, RigidbodyConstraints::FreezePositionX)) v.x = 0.0f;
        if (HasAny(frozen, RigidbodyConstraints::FreezePositionY)) v.y = 0.0f;
        if (HasAny(frozen, RigidbodyConstraints::FreezePositionZ)) v.z = 0.0f;
        body->velocity_ = v;
        body->stepVelocity_ = v;

        Vector3 spin = body->angularVelocity_;
        if (body->angularDrag > 0.0f) spin *= std::max(0.0f, 1.0f - body->angularDrag * dt);
        if (HasAny(frozen, RigidbodyConstraints::FreezeRotationX)) spin.x = 0.0f;
        if (HasAny(frozen, RigidbodyConstraints::FreezeRotationY)) spin.y = 0.0f;
        if (HasAny(frozen, RigidbodyConstraints::FreezeRotationZ)) spin.z = 0.0f;
        body->angularVelocity_ = spin;

        const Vector3 travel = v * dt;
        const float turn = spin.magnitude() * dt;
        const bool rotate = turn > 0.0f;
        // A body at rest is not written back: rewriting a child's world pose through a turned parent
        // would let rounding creep it along.
        if (!teleport && travel == Vector3::zero() && !rotate) continue;
        Move move{body, teleport ? body->pendingPosition_ : t->position() + travel, {}, rotate, Depth(t), i};
        if (rotate)
            move.rotation =
                Quaternion::AngleAxis(turn * Mathf::Rad2Deg, spin / spin.magnitude()) * t->rotation();
        w.moves.push_back(move);
    }
    // Parents first: every body ends where its own motion puts it in world space, even below another
    // moving body.
    std::sort(w.moves.begin(), w.moves.end(), [](const Move& a, const Move& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    for (const Move& move : w.moves) {
        Transform* t = move.body->transform();
        if (move.rotate) t->SetRotation(move.rotation);
        t->SetPosition(move.position);
    }
}

// The colliders taking part, with fresh boxes. Boxes of bodies are always refilled (the step has just
// moved them); the others only when their transforms changed since they were filled.
void PhysicsWorld::CollectParts() {
    World& w = world();
    w.parts.clear();
    for (uint32_t i = 0; i < w.entries.size(); ++i) {
        Entry& entry = w.entries[i];
        Collider* collider = entry.collider;
        if (!collider->isActiveAndEnabled()) {
            entry.fresh = false;
            continue;
        }
        Rigidbody* body = PhysicsWorld::FindBody(collider);
        if (body || Stale(entry)) Fill(entry);
        if (!Finite(entry.min) || !Finite(entry.max)) continue;
        w.parts.push_back({i, body, body ? body->stepIndex_ : kNoBody, LayerOf(collider), collider->isTrigger,
                           body && !body->isKinematic, body ? body->stepVelocity_ : Vector3::zero()});
    }
}

namespace {

void Shift(Entry& entry, const Vector3& delta) {
    entry.min += delta;
    entry.max += delta;
}

float At(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// How far to push a dynamic solid out of a static or kinematic one: along the axis of least
// penetration, the shorter way. Zero when they do not overlap.
Vector3 PushOut(const Entry& mover, const Entry& blocker) {
    float best = Mathf::Infinity;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float below = At(mover.max, i) - At(blocker.min, i);  // push towards -axis by this much
        const float above = At(blocker.max, i) - At(mover.min, i);  // or towards +axis by this
        if (below <= 0.0f || above <= 0.0f) return Vector3::zero();
        const float depth = std::min(below, above);
        if (depth < best) {
            best = depth;
            axis = i;
            sign = below < above ? -1.0f : 1.0f;
        }
    }
    const float push = best * sign;
    return {axis == 0 ? push : 0.0f, axis == 1 ? push : 0.0f, axis == 2 ? push : 0.0f};
}

// Cancels the part of the velocity that goes into the surface the push came from.
Vector3 StopInto(Vector3 velocity, const Vector3& push) {
    if (push.x * velocity.x < 0.0f) velocity.x = 0.0f;
    if (push.y * velocity.y < 0.0f) velocity.y = 0.0f;
    if (push.z * velocity.z < 0.0f) velocity.z = 0.0f;
    return velocity;
}

}  // namespace

void PhysicsWorld::ResolveSolids() {
    World& w = world();
    w.blockers.clear();
    w.movers.clear();
    for (uint32_t i = 0; i < w.parts.size(); ++i) {
        const Part& part = w.parts[i];
        if (part.dynamic) {
            w.movers.push_back(i);
        } else if (!part.trigger) {
            w.blockers.push_back(i);
        }
    }
    if (w.movers.empty()) return;
    std::sort(w.movers.begin(), w.movers.end(), [&](uint32_t a, uint32_t b) {
        const uint32_t bodyA = w.parts[a].bodyIndex;
        const uint32_t bodyB = w.parts[b].bodyIndex;
        return bodyA != bodyB ? bodyA < bodyB : a < b;
    });

    bool pushedAny = false;
    for (size_t begin = 0; begin < w.movers.size();) {
        Rigidbody* body = w.parts[w.movers[begin]].body;
        size_t end = begin;
        while (end < w.movers.size() && w.parts[w.movers[end]].body == body) ++end;
        // An earlier push may have carried this body along (it sits below a pushed one).
        if (pushedAny)
            for (size_t k = begin; k < end; ++k) Fill(w.entries[w.parts[w.movers[k]].entry]);

        for (size_t k = begin; k < end; ++k) {
            const Part& mover = w.parts[w.movers[k]];
            if (mover.trigger) continue;
            for (uint32_t blockerIndex : w.blockers) {
                const Part& blocker = w.parts[blockerIndex];
                if (PhysicsWorld::LayersIgnored(mover.layer, blocker.layer)) continue;
                if (blocker.body && Related(body, blocker.body)) continue;
                const Vector3 delta = PushOut(w.entries[mover.entry], w.entries[blocker.entry]);
                if (delta == Vector3::zero()) continue;
                body->velocity_ = StopInto(body->velocity_, delta);
                Transform* t = body->transform();
                t->SetPosition(t->position() + delta);
                for (size_t m = begin; m < end; ++m) Shift(w.entries[w.parts[w.movers[m]].entry], delta);
                pushedAny = true;
            }
        }
        begin = end;
    }
    // Everything that moves with a body gets its exact box again (static colliders did not move).
    if (pushedAny)
        for (const Part& part : w.parts)
            if (part.body) Fill(w.entries[part.entry]);
}

namespace {

ContactEvent MakeEvent(const Candidate& candidate) {
    const World& w = world();
    const Part& a = w.parts[candidate.a];
    const Part& b = w.parts[candidate.b];
    const Entry& ea = w.entries[a.entry];
    const Entry& eb = w.entries[b.entry];
    ContactEvent event{candidate.key.kind, ea.collider, eb.collider, {}, {}, a.velocity, b.velocity};
    float least = Mathf::Infinity;
    int axis = 0;
    for (int i = 0; i < 3; ++i) {
        const float low = std::max(ea.min[i], eb.min[i]);
        const float high = std::min(ea.max[i], eb.max[i]);
        event.point[i] = (low + high) * 0.5f;
        if (high - low < least) {
            least = high - low;
            axis = i;
        }
    }
    event.normalTowardsA[axis] = ea.min[axis] + ea.max[axis] >= eb.min[axis] + eb.max[axis] ? 1.0f : -1.0f;
    return event;
}

// Sweeps the boxes along x for pairs that touch; keeps the new ones as events and the whole set for
// the next step.
void FindContacts() {
    World& w = world();
    w.sweep.clear();
    for (uint32_t i = 0; i < w.parts.size(); ++i) w.sweep.push_back(i);
    std::sort(w.sweep.begin(), w.sweep.end(), [&](uint32_t a, uint32_t b) {
        const float minA = w.entries[w.parts[a].entry].min.x;
        const float minB = w.entries[w.parts[b].entry].min.x;
        return minA != minB ? minA < minB : a < b;
    });

    w.candidates.clear();
    for (size_t i = 0; i < w.sweep.size(); ++i) {
        const Part& first = w.parts[w.sweep[i]];
        const Entry& e1 = w.entries[first.entry];
        const float reach = e1.max.x + kContactSkin;
        for (size_t j = i + 1; j < w.sweep.size(); ++j) {
            const Part& second = w.parts[w.sweep[j]];
            const Entry& e2 = w.entries[second.entry];
            if (e2.min.x > reach) break;
            // The boxes first: the pair rules walk hierarchies.
            if (!BoxesTouch(e1.min, e1.max, e2.min, e2.max, kContactSkin)) continue;
            ContactKind kind;
            if (!PairKind(first, second, kind)) continue;
            if (kind == ContactKind::Trigger && !BoxesTouch(e1.min, e1.max, e2.min, e2.max, 0.0f)) continue;
            const uint64_t id1 = e1.collider->GetInstanceID();
            const uint64_t id2 = e2.collider->GetInstanceID();
            if (id1 < id2) {
                w.candidates.push_back({{id1, id2, kind}, w.sweep[i], w.sweep[j]});
            } else {
                w.candidates.push_back({{id2, id1, kind}, w.sweep[j], w.sweep[i]});
            }
        }
    }
    std::sort(w.candidates.begin(), w.candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.key < b.key; });

    // New contacts are those not touching after the last step; pairs that ended are simply dropped.
    w.events.clear();
    size_t old = 0;
    for (const Candidate& candidate : w.candidates) {
        while (old < w.touching.size() && w.touching[old] < candidate.key) ++old;
        if (old < w.touching.size() && w.touching[old] == candidate.key) continue;
        w.events.push_back(MakeEvent(candidate));
    }
    w.touching.clear();
    for (const Candidate& candidate : w.candidates) w.touching.push_back(candidate.key);
}

// --- The callbacks --------------------------------------------------------------------------------

void CollectBehaviours(const GameObject* go, std::vector<Ref<Behaviour>>& out) {
    for (const auto& component : go->components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) out.push_back(behaviour);
}

// The behaviours that hear about a contact of this collider. Collisions are heard on its body's object
// (its own when it has no body); triggers on its own object and on its body's when that is another.
void CollectReceivers(const Collider* collider, bool trigger, std::vector<Ref<Behaviour>>& out) {
    out.clear();
    const Rigidbody* body = PhysicsWorld::FindBody(collider);
    const GameObject* own = collider->gameObject();
    const GameObject* bodyObject = body ? body->gameObject() : nullptr;
    if (trigger || !bodyObject) CollectBehaviours(own, out);
    if (bodyObject && (!trigger || bodyObject != own)) CollectBehaviours(bodyObject, out);
}

void TellTrigger(const Ref<Collider>& self, const Ref<Collider>& other) {
    World& w = world();
    Collider* collider = self.Get();
    if (!collider || !other) return;
    CollectReceivers(collider, true, w.receivers);
    for (const Ref<Behaviour>& ref : w.receivers) {
        Collider* otherCollider = other.Get();
        if (!otherCollider) return;
        Behaviour* behaviour = ref.Get();
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        Guarded("OnTriggerEnter", behaviour, [&] { behaviour->OnTriggerEnter(otherCollider); });
    }
}

void TellCollision(const Ref<Collider>& self, const Ref<Collider>& other, const ContactEvent& event,
                   bool isA) {
    World& w = world();
    Collider* collider = self.Get();
    if (!collider || !other) return;
    CollectReceivers(collider, false, w.receivers);
    const Vector3 mine = isA ? event.velocityA : event.velocityB;
    const Vector3 theirs = isA ? event.velocityB : event.velocityA;
    for (const Ref<Behaviour>& ref : w.receivers) {
        Collider* otherCollider = other.Get();
        if (!otherCollider) return;
        Behaviour* behaviour = ref.Get();
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        Collision collision;
        collision.collider = otherCollider;
        collision.gameObject = otherCollider->gameObject();
        collision.rigidbody = PhysicsWorld::FindBody(otherCollider);
        collision.transform = otherCollider->transform();
        collision.point = event.point;
        collision.normal = isA ? event.normalTowardsA : -event.normalTowardsA;
        collision.relativeVelocity = mine - theirs;
        Guarded("OnCollisionEnter", behaviour, [&] { behaviour->OnCollisionEnter(collision); });
    }
}

bool StillTakingPart(const Ref<Collider>& ref) {
    const Collider* collider = ref.Get();
    return collider && collider->isActiveAndEnabled();
}

void ForgetPair(const ContactEvent& event) {
    auto& touching = world().touching;
    const PairKey key{std::min(event.a.id(), event.b.id()), std::max(event.a.id(), event.b.id()), event.kind};
    auto it = std::lower_bound(touching.begin(), touching.end(), key);
    if (it != touching.end() && *it == key) touching.erase(it);
}

// On the step's list: an earlier callback may have destroyed, disabled or deactivated anything. Such
// a contact is dropped, and forgotten: if the pair touches at the next step, that is a new contact.
void Dispatch() {
    World& w = world();
    w.dispatching = true;
    for (size_t i = 0; i < w.events.size(); ++i) {
        const ContactEvent& event = w.events[i];
        if (!StillTakingPart(event.a) || !StillTakingPart(event.b)) {
            ForgetPair(event);
            continue;
        }
        if (event.kind == ContactKind::Trigger) {
            TellTrigger(event.a, event.b);
            if (StillTakingPart(event.a) && StillTakingPart(event.b)) TellTrigger(event.b, event.a);
        } else {
            TellCollision(event.a, event.b, event, true);
            if (StillTakingPart(event.a) && StillTakingPart(event.b))
                TellCollision(event.b, event.a, event, false);
        }
    }
    w.events.clear();
    w.receivers.clear();
    w.dispatching = false;
}

}  // namespace

void PhysicsWorld::AddCollider(Collider* collider) {
    World& w = world();
    w.entries.push_back({collider, {}, {}, false, 0});
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    auto& entries = world().entries;
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.collider == collider; });
    if (it != entries.end()) entries.erase(it);
}

void PhysicsWorld::AddBody(Rigidbody* body) { world().bodies.push_back(body); }

void PhysicsWorld::RemoveBody(Rigidbody* body) { std::erase(world().bodies, body); }

void PhysicsWorld::ShapeChanged() { world().cacheValid = false; }

void PhysicsWorld::Forget(const Collider* collider) {
    const uint64_t id = collider->GetInstanceID();
    std::erase_if(world().touching, [id](const PairKey& key) { return key.first == id || key.second == id; });
}

Rigidbody* PhysicsWorld::FindBody(const Collider* collider) {
    if (!collider->gameObject()) return nullptr;
    for (const Transform* t = collider->transform(); t; t = t->parent())
        if (Rigidbody* body = BodyOn(t->gameObject())) return body;
    return nullptr;
}

void PhysicsWorld::IgnoreLayers(int layer1, int layer2, bool ignore) {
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

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit) {
    EnsureFresh();
    float nearest = maxDistance;
    Collider* found = nullptr;
    int foundAxis = 0;
    for (Entry& entry : world().entries) {
        if (!entry.fresh && !Usable(entry)) continue;
        float distance;
        int axis;
        if (!EnterBox(ray, entry.min, entry.max, distance, axis)) continue;
        // Strictly nearer: on a tie the older collider keeps the hit.
        if (found ? !(distance < nearest) : distance > nearest) continue;
        Collider* collider = entry.collider;
        if (!collider->isActiveAndEnabled() || !InMask(layerMask, LayerOf(collider))) continue;
        found = collider;
        nearest = distance;
        foundAxis = axis;
    }
    if (!found) return false;
    if (hit) *hit = MakeHit(ray, found, nearest, foundAxis);
    return true;
}

void PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                              std::vector<RaycastHit>& results) {
    World& w = world();
    EnsureFresh();
    w.rayHits.clear();
    for (uint32_t i = 0; i < w.entries.size(); ++i) {
        Entry& entry = w.entries[i];
        if (!entry.fresh && !Usable(entry)) continue;
        float distance;
        int axis;
        if (!EnterBox(ray, entry.min, entry.max, distance, axis) || distance > maxDistance) continue;
        Collider* collider = entry.collider;
        if (!collider->isActiveAndEnabled() || !InMask(layerMask, LayerOf(collider))) continue;
        w.rayHits.push_back({i, MakeHit(ray, collider, distance, axis)});
    }
    std::sort(w.rayHits.begin(), w.rayHits.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                      : a.first < b.first;
    });
    for (const auto& entry : w.rayHits) results.push_back(entry.second);
}

void PhysicsWorld::OverlapBox(const Vector3& min, const Vector3& max, int layerMask,
                              std::vector<Collider*>& results) {
    EnsureFresh();
    for (Entry& entry : world().entries) {
        if (!entry.fresh && !Usable(entry)) continue;
        if (!BoxesTouch(entry.min, entry.max, min, max, 0.0f)) continue;
        Collider* collider = entry.collider;
        if (!collider->isActiveAndEnabled() || !InMask(layerMask, LayerOf(collider))) continue;
        results.push_back(collider);
    }
}

void PhysicsWorld::Step(float step) {
    World& w = world();
    if (w.dispatching) {
        Debug::LogError("Physics.Simulate can't run inside a collision or trigger callback.");
        return;
    }
    Integrate(step);
    CollectParts();
    ResolveSolids();
    FindContacts();
    w.cacheValid = true;
    w.cacheStamp = Transform::changeCount();
    Dispatch();
}

}  // namespace engine::detail
