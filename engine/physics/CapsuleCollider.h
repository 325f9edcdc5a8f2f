#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (direction 0 = X, 1 = Y, 2 = Z): height is the whole length, caps
// included, so a height below twice the radius gives a ball. The radius scales by the larger of the
// two other axes' scales, the height by its own axis's scale.
class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    int direction() const { return direction_; }
    // 0, 1 or 2; anything else is refused with an error.
    void SetDirection(int value);

protected:
    void Describe(detail::WorldShape& shape) const override;

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
