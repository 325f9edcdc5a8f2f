// Overlaps of pairs with a trigger side. A trigger only asks whether two shapes meet, so such a pair is
// decided by the exact tests on the engine's own shapes instead of the library's contact points, whose
// box-against-box generation is the dearest part of a crowd climbing the wall. Shapes meet when they
// touch or overlap; a gap, however small, keeps them apart, as it did for the library's points.
#include <algorithm>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::detail {
namespace {

// The collider's shape as the library holds it now: its built size at the library object's pose (the
// body's pose and the part's place in it for a compound's part).
WorldShape ShapeAt(const ColliderRec& rec, const btTransform& pose) {
    WorldShape shape = rec.built;
    shape.center = FromBt(pose.getOrigin());
    shape.rotation = FromBt(pose.getRotation());
    return shape;
}

// A library object's colliders with their shapes: its own collider, or each part of a body.
template <class Visit>
void ForEachShape(const btCollisionObject* object, Visit&& visit) {
    const btTransform& pose = object->getWorldTransform();
    if (const BodyRec* body = BodyOf(object)) {
        const auto* compound = body->compound.get();
        if (!compound || object->getCollisionShape() != compound) return;
        const World& w = world();
        const int count = std::min(compound->getNumChildShapes(), static_cast<int>(body->parts.size()));
        for (int i = 0; i < count; ++i) {
            const ColliderRec& part = *w.colliders[body->parts[static_cast<size_t>(i)]];
            if (part.collider) visit(part, ShapeAt(part, pose * compound->getChildTransform(i)));
        }
        return;
    }
    const ColliderRec* rec = ColliderOf(object, -1);
    if (rec && rec->collider) visit(*rec, ShapeAt(*rec, pose));
}

}  // namespace

bool IsTriggerObject(const btCollisionObject* object) {
    const ColliderRec* rec =
        object->getUserIndex() == static_cast<int>(OwnerKind::Collider) ? ColliderOf(object, -1) : nullptr;
    return rec && rec->role == Role::Trigger;
}

void FindTriggerOverlaps(const btCollisionObject* a, const btCollisionObject* b) {
    World& w = world();
    ForEachShape(a, [&](const ColliderRec& recA, const WorldShape& shapeA) {
        ForEachShape(b, [&](const ColliderRec& recB, const WorldShape& shapeB) {
            if (&recA == &recB || !shapeA.Finite() || !shapeB.Finite()) return;
            if (Touch(shapeA, shapeB)) w.triggerHits.emplace_back(&recA, &recB);
        });
    });
}

}  // namespace engine::detail
