#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A ball: centre in the object's local units and a radius scaled by the largest axis of the lossy
// scale.
class SphereCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);
    float radius() const { return radius_; }
    // A negative radius counts as its absolute value; a value that is not finite is refused.
    void SetRadius(float value);

protected:
    void Describe(detail::WorldShape& shape) const override;

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
};

}  // namespace engine
