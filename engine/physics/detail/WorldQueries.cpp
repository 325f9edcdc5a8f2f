// Raycasts and overlaps: the library's broadphase finds the candidates, the exact tests of
// Geometry.cpp decide on the engine's own world shapes.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::detail {
namespace {

// Infinite rays are walked this far: beyond the broadphase's useful range.
constexpr float kLongestRay = 1e6f;

// ValidLayer comes first, so the shift is made only for a layer it accepts. A mask of 5 (bits 0
// and 2) lets through layers 0 and 2.
bool InMask(int layerMask, int layer) { return ValidLayer(layer) && (layerMask & (1 << layer)) != 0; }

// Asks the collider and its object for their present state, not the record's role or layer, which
// may lag behind changes made since the last sync. Triggers pass too. A shape that is not finite
// is kept from the exact tests.
bool Eligible(const ColliderRec& rec, int layerMask) {
    const Collider* collider = rec.collider;
    return collider && collider->isActiveAndEnabled() && InMask(layerMask, collider->gameObject()->layer) &&
           rec.placed.Finite();
}

// Calls visit for every collider a broadphase object holds.
template <class Visit>
void ForEachCollider(const btBroadphaseProxy* proxy, Visit&& visit) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    World& w = world();
    // A body's compound is a single object in the tree, so a hit on its box offers each part for
    // its own exact test.
    if (const BodyRec* body = BodyOf(object)) {
        for (uint32_t part : body->parts) visit(*w.colliders[part]);
    } else if (ColliderRec* rec = ColliderOf(object, -1)) {
        // Index -1 stands for a collider with an object of its own, not a compound's child.
        visit(*rec);
    }
}

// Colliders enabled since the last step are in no tree yet: they are looked at where they are now.
template <class Visit>
void VisitWoken(Visit&& visit) {
    World& w = world();
    for (uint32_t index : w.woken) {
        ColliderRec& rec = *w.colliders[index];
        // A freed slot has no collider, and one placed since it was enabled is met in the tree
        // walk: visiting it here as well would list it twice.
        if (!rec.collider || rec.inWorld || !rec.collider->isActiveAndEnabled()) continue;
        // The shape of a disabled collider is not kept up, so it is taken afresh before the
        // visitor reads it.
        PhysicsWorld::Describe(rec.collider, rec.placed);
        visit(rec);
    }
}

template <class Visit>
struct RayVisitor final : btBroadphaseRayCallback {
    // Held by reference: what the visitor gathers stays with the caller, whose visitor must
    // outlive the walk.
    Visit& visit;
    explicit RayVisitor(Visit& v) : visit(v) {}
    bool process(const btBroadphaseProxy* proxy) override {
        ForEachCollider(proxy, visit);
        return true;
    }
};

template <class Visit>
void WalkRay(const Ray& ray, float maxDistance, Visit&& visit) {
    // The cap also keeps the end point finite: infinity times a zero direction component would be
    // NaN. Callers still compare hits with the uncapped maxDistance.
    const float length = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + ray.direction * length);
    RayVisitor<Visit> callback(visit);
    const btVector3 direction = (to - from).normalized();
    // The tree's box test multiplies by these inverses; a zero component gets a huge value in
    // place of a division by zero. Direction (0, 0, -1) over 10 units gives a z inverse of -1,
    // signs 0, 0, 1 and a lambda limit of 10.
    for (int i = 0; i < 3; ++i)
        callback.m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
    callback.m_signs[0] = callback.m_rayDirectionInverse[0] < 0.0f;
    callback.m_signs[1] = callback.m_rayDirectionInverse[1] < 0.0f;
    callback.m_signs[2] = callback.m_rayDirectionInverse[2] < 0.0f;
    // Stays at the full length: a hit does not shorten the walk, so visitors must pick the nearest
    // themselves.
    callback.m_lambda_max = direction.dot(to - from);
    // Dormant colliders too: one on an object activated since the last step is found at once.
    world().broadphase->rayTest(from, to, callback);
    world().dormant->rayTest(from, to, callback);
    VisitWoken(visit);
}

template <class Visit>
struct BoxVisitor final : btBroadphaseAabbCallback {
    Visit& visit;
    explicit BoxVisitor(Visit& v) : visit(v) {}
    bool process(const btBroadphaseProxy* proxy) override {
        ForEachCollider(proxy, visit);
        return true;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit) {
    // Poses are synced before the walk, so that the trees' boxes and the placed shapes follow
    // transforms moved since the last step.
    SyncPoses();
    float nearest = maxDistance;
    uint64_t nearestId = 0;
    Collider* found = nullptr;
    Vector3 foundNormal;
    // Candidates come in tree order, not by distance. The test of found lets a first hit at
    // exactly maxDistance through, which the tie rule would otherwise refuse against the starting
    // id of 0. With ids 7 and 3 both at 2.5, 3 wins whichever comes first.
    auto visit = [&](const ColliderRec& rec) {
        if (!Eligible(rec, layerMask)) return;
        float distance;
        Vector3 normal;
        if (!RayEnter(rec.placed, ray, distance, normal) || distance > maxDistance) return;
        // On a tie the older collider keeps the hit.
        if (found && (distance > nearest || (distance == nearest && rec.id > nearestId))) return;
        found = rec.collider;
        nearest = distance;
        nearestId = rec.id;
        foundNormal = normal;
    };
    WalkRay(ray, maxDistance, visit);
    if (!found) return false;
    // A caller that only wants a yes or no may pass null; on a miss the hit is left as it was.
    if (hit) {
        hit->collider = found;
        hit->distance = nearest;
        hit->point = ray.GetPoint(nearest);
        hit->normal = foundNormal;
    }
    return true;
}

void PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                              std::vector<RaycastHit>& results) {
    World& w = world();
    SyncPoses();
    // A buffer shared by all calls, emptied here; the ids beside the hits serve only to order
    // them.
    w.rayHits.clear();
    auto visit = [&](const ColliderRec& rec) {
        if (!Eligible(rec, layerMask)) return;
        RaycastHit hit;
        if (!RayEnter(rec.placed, ray, hit.distance, hit.normal) || hit.distance > maxDistance) return;
        hit.collider = rec.collider;
        hit.point = ray.GetPoint(hit.distance);
        w.rayHits.emplace_back(rec.id, hit);
    };
    WalkRay(ray, maxDistance, visit);
    // Nearest first, then older first, so the order does not depend on how the trees were walked.
    std::sort(w.rayHits.begin(), w.rayHits.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                      : a.first < b.first;
    });
    // Appended: whatever the caller already had in results stays in front.
    for (const auto& entry : w.rayHits) results.push_back(entry.second);
}

void PhysicsWorld::Overlap(const WorldShape& shape, int layerMask, std::vector<Collider*>& results) {
    World& w = world();
    SyncPoses();
    w.overlapHits.clear();
    auto visit = [&](const ColliderRec& rec) {
        if (Eligible(rec, layerMask) && Touch(shape, rec.placed))
            w.overlapHits.emplace_back(rec.id, rec.collider);
    };
    BoxVisitor<decltype(visit)> callback(visit);
    // The box only narrows the search: a collider whose box meets it at a corner is still dropped
    // by Touch if the shapes themselves are apart.
    const Bounds box = WorldBounds(shape);
    w.broadphase->aabbTest(ToBt(box.min()), ToBt(box.max()), callback);
    w.dormant->aabbTest(ToBt(box.min()), ToBt(box.max()), callback);
    VisitWoken(visit);
    // Oldest collider first, since an overlap has no distance to sort by.
    std::sort(w.overlapHits.begin(), w.overlapHits.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : w.overlapHits) results.push_back(entry.second);
}

}  // namespace engine::detail
