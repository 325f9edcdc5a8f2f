#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    size_ = value;
    ShapeChanged();
}

Bounds BoxCollider::ComputeBounds() const {
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const Vector3 scaled = Vector3::Scale(scale, size_);
    Bounds box;
    box.center = t->position() + Vector3::Scale(scale, center_);
    box.extents = Vector3(std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)) * 0.5f;
    return box;
}

}  // namespace engine
