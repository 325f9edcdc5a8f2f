/*
 * Keeps a ball's local centre and radius and turns them into a world shape. Both setters refuse
 * non-finite numbers before storing and then call ShapeChanged; Describe reads the transform anew
 * on each call.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& value) {
    if (!CheckFinite("center", value.x) || !CheckFinite("center", value.y) || !CheckFinite("center", value.z))
        return;
    center_ = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    if (!CheckFinite("radius", value)) return;
    radius_ = std::fabs(value);
    ShapeChanged();
}

void SphereCollider::Describe(detail::WorldShape& shape) const {
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    shape.kind = detail::ShapeKind::Sphere;
    shape.center = t->TransformPoint(center_);
    shape.rotation = t->rotation();
    // The largest axis keeps the shape round: radius 0.5 under scale (1, -3, 2) gives 1.5.
    shape.radius = radius_ * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

}  // namespace engine
