/*
 * Keeps a capsule's local measures and turns them into a world-space segment with a radius.
 * Setters refuse bad values, leaving the old ones, and report accepted changes through
 * ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& value) {
    if (!CheckFinite("center", value.x) || !CheckFinite("center", value.y) || !CheckFinite("center", value.z))
        return;
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    if (!CheckFinite("radius", value)) return;
    radius_ = std::fabs(value);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    if (!CheckFinite("height", value)) return;
    height_ = std::fabs(value);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    // Describe uses the direction as an index into the scale, so it must stay within 0 to 2.
    if (value < 0 || value > 2) {
        const std::string owner = gameObject() ? gameObject()->name : std::string("?");
        Debug::LogError("CapsuleCollider of '" + owner + "': direction must be 0 (X), 1 (Y) or 2 (Z), not " +
                        std::to_string(value) + ".");
        return;
    }
    direction_ = value;
    ShapeChanged();
}

void CapsuleCollider::Describe(detail::WorldShape& shape) const {
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const float along = std::fabs(scale[direction_]);
    // The remainder picks the other two axes: direction 1 gives 2 and 0.
    const float across =
        std::max(std::fabs(scale[(direction_ + 1) % 3]), std::fabs(scale[(direction_ + 2) % 3]));
    shape.kind = detail::ShapeKind::Capsule;
    shape.center = t->TransformPoint(center_);
    shape.rotation = t->rotation();
    shape.axis = direction_;
    shape.radius = radius_ * across;
    // Half the straight part, without caps. Height 2 and radius 0.5 at scale 1 give 0.5; height
    // 0.8 would give -0.1, so it becomes 0, a ball.
    shape.halfHeight = std::max(0.0f, height_ * along * 0.5f - shape.radius);
}

}  // namespace engine
