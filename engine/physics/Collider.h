#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
}

// A shape in the physics world, with an enabled flag of its own. Solid colliders stop dynamic bodies;
// triggers only report who enters them. A disabled collider, or one on an inactive object, takes no
// part in steps or queries.
class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an active object.
    bool isActiveAndEnabled() const;

    bool isTrigger = false;

    // The world-space box, where the transform is now.
    Bounds bounds() const { return ComputeBounds(); }
    // The body this collider moves with: its own object's, or the nearest parent's; null if none.
    Rigidbody* attachedRigidbody() const;

protected:
    Collider();
    virtual Bounds ComputeBounds() const = 0;
    // A subtype calls this when its shape changes (transform moves are noticed by themselves).
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;
    bool enabled_ = true;
};

}  // namespace engine
