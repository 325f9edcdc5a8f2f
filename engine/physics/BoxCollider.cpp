/*
 * Keeps a box's local centre and size, and turns them into a world-space shape whenever Describe
 * is called.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& value) {
    if (!CheckFinite("center", value.x) || !CheckFinite("center", value.y) || !CheckFinite("center", value.z))
        return;
    center_ = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    // The first bad component stops the check, so one error is logged and the old size stays
    // whole.
    if (!CheckFinite("size", value.x) || !CheckFinite("size", value.y) || !CheckFinite("size", value.z))
        return;
    size_ = value;
    ShapeChanged();
}

void BoxCollider::Describe(detail::WorldShape& shape) const {
    const Transform* t = transform();
    const Vector3 scaled = Vector3::Scale(t->lossyScale(), size_);
    shape.kind = detail::ShapeKind::Box;
    shape.center = t->TransformPoint(center_);
    shape.rotation = t->rotation();
    // A mirrored scale must not give negative extents: size 2 at scale -3 gives -6, then 3.
    shape.halfExtents = Vector3(std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)) * 0.5f;
}

}  // namespace engine
