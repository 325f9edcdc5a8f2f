#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box: centre and size in the object's local units, turned with the transform. Its world centre is
// the transform's point at the centre; its size is scaled by the lossy scale.
class BoxCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    // Components must be finite; anything else is refused with an error.
    void SetCenter(const Vector3& value);
    Vector3 size() const { return size_; }
    // A negative component counts as its absolute value; a value that is not finite is refused.
    void SetSize(const Vector3& value);

protected:
    void Describe(detail::WorldShape& shape) const override;

private:
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
