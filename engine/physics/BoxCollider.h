#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// An axis-aligned box: centre and size in the object's local units. Its world box sits at the
// transform's position plus the centre scaled by the lossy scale, with the size scaled the same way;
// rotation is ignored.
class BoxCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);
    Vector3 size() const { return size_; }
    // A negative component counts as its absolute value.
    void SetSize(const Vector3& value);

protected:
    Bounds ComputeBounds() const override;

private:
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
