// The contacts of a step, from the library's contact points and the trigger overlaps, and the callbacks
// that report them.
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::detail {
namespace {

// Solids this close still count as touching: a body resting on the ground hovers a hair above or
// inside it from step to step, and must not seem to leave and land again.
constexpr float kContactSkin = 5e-3f;
// A pair already touching keeps touching while its points stay this close: a resting body rocks by
// a few millimetres under the solver, and a lifted one loses its points well before this.
constexpr float kKeepSkin = 2e-2f;

bool Sorted(const std::vector<PairKey>& keys, const PairKey& key) {
    return std::binary_search(keys.begin(), keys.end(), key);
}

bool WasTouching(const PairKey& key) { return Sorted(world().touching, key) || Sorted(world().fading, key); }

Vector3 StepVelocityOf(const ColliderRec& rec) {
    if (rec.body == kNone) return Vector3::zero();
    const BodyRec& body = *world().bodies[rec.body];
    return body.body ? PhysicsWorld::StepVelocity(body.body) : Vector3::zero();
}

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

void Erase(std::vector<PairKey>& keys, const PairKey& key) {
    auto it = std::lower_bound(keys.begin(), keys.end(), key);
    if (it != keys.end() && *it == key) keys.erase(it);
}

void ForgetPair(const PairKey& key) {
    Erase(world().touching, key);
    Erase(world().fading, key);
}

}  // namespace

Vector3 PhysicsWorld::StepVelocity(const Rigidbody* body) { return body->stepVelocity_; }

// Every pair of solids with a contact point close enough, named once (the deepest point speaks for
// the pair), and every trigger pair found meeting; the new ones become the step's events, the whole
// set is kept for the next step.
void PhysicsWorld::FindContacts() {
    World& w = world();
    w.candidates.clear();
    const int count = w.dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = w.dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* objectA = manifold->getBody0();
        const btCollisionObject* objectB = manifold->getBody1();
        // A manifold's points mostly name one pair: only its deepest point goes on, so the sort below
        // sees a pair once per manifold rather than once per point.
        const ColliderRec* lastA = nullptr;  // the pair of the point before, whose skin is known
        const ColliderRec* lastB = nullptr;
        float skin = 0.0f;
        const ColliderRec* keptA = nullptr;  // the pair of the last candidate this manifold gave
        const ColliderRec* keptB = nullptr;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            const ColliderRec* a = ColliderOf(objectA, point.m_index0);
            const ColliderRec* b = ColliderOf(objectB, point.m_index1);
            if (!a || !b || !a->collider || !b->collider || a == b) continue;
            // Pairs with a trigger side have no points of their own (a cleared one left over at most):
            // their overlaps were listed as the pair search met them.
            if (a->role == Role::Trigger || b->role == Role::Trigger) continue;
            if (LayersIgnored(a->layer, b->layer)) continue;
            const bool aOlder = a->id < b->id;
            const ColliderRec& older = aOlder ? *a : *b;
            const ColliderRec& younger = aOlder ? *b : *a;
            const PairKey key{older.id, younger.id, ContactKind::Collision};
            if (a != lastA || b != lastB)
                skin = WasTouching(key) ? kKeepSkin : kContactSkin;
            lastA = a;
            lastB = b;
            if (point.getDistance() > skin) continue;
            if (a == keptA && b == keptB) {
                if (!(point.getDistance() < w.candidates.back().depth)) continue;
                w.candidates.pop_back();
            }
            keptA = a;
            keptB = b;
            const Vector3 normalOnB = FromBt(point.m_normalWorldOnB);
            ContactEvent event;
            event.key = key;
            event.a = older.collider;
            event.b = younger.collider;
            event.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // The library's normal lies on B and points at A.
            event.normalTowardsA = aOlder ? normalOnB : -normalOnB;
            event.velocityA = StepVelocityOf(older);
            event.velocityB = StepVelocityOf(younger);
            event.depth = point.getDistance();
            w.candidates.push_back(event);
        }
    }
    for (const auto& [a, b] : w.triggerHits) {
        if (!a->collider || !b->collider || LayersIgnored(a->layer, b->layer)) continue;
        const bool aOlder = a->id < b->id;
        const ColliderRec& older = aOlder ? *a : *b;
        const ColliderRec& younger = aOlder ? *b : *a;
        ContactEvent event;
        event.key = PairKey{older.id, younger.id, ContactKind::Trigger};
        event.a = older.collider;
        event.b = younger.collider;
        event.depth = 0.0f;
        w.candidates.push_back(event);
    }
    w.triggerHits.clear();
    std::sort(w.candidates.begin(), w.candidates.end(), [](const ContactEvent& x, const ContactEvent& y) {
        return x.key != y.key ? x.key < y.key : x.depth < y.depth;
    });
    w.candidates.erase(
        std::unique(w.candidates.begin(), w.candidates.end(),
                    [](const ContactEvent& x, const ContactEvent& y) { return x.key == y.key; }),
        w.candidates.end());

    // New contacts are those neither touching nor fading after the last step. Pairs missing now fade
    // for one step; missing for a second one, they have ended.
    w.events.clear();
    for (const ContactEvent& candidate : w.candidates)
        if (!WasTouching(candidate.key)) w.events.push_back(candidate);
    w.lost.clear();
    size_t now = 0;
    for (const PairKey& key : w.touching) {
        while (now < w.candidates.size() && w.candidates[now].key < key) ++now;
        if (now == w.candidates.size() || !(w.candidates[now].key == key)) w.lost.push_back(key);
    }
    w.fading.swap(w.lost);
    w.touching.clear();
    for (const ContactEvent& candidate : w.candidates) w.touching.push_back(candidate.key);
}

// On the step's list: an earlier callback may have destroyed, disabled or deactivated anything. Such
// a contact is dropped, and forgotten: if the pair touches at the next step, that is a new contact.
// Colliders added, removed or changed by a callback take their place at the next query or step.
void PhysicsWorld::Dispatch() {
    World& w = world();
    w.dispatching = true;
    for (size_t i = 0; i < w.events.size(); ++i) {
        const ContactEvent& event = w.events[i];
        if (!StillTakingPart(event.a) || !StillTakingPart(event.b)) {
            ForgetPair(event.key);
            continue;
        }
        if (event.key.kind == ContactKind::Trigger) {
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

}  // namespace engine::detail
