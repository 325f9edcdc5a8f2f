#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
struct WorldShape;
}  // namespace detail

// A shape in the physics world, with an enabled flag of its own. Solid colliders stop dynamic bodies;
// triggers only report who enters them. A disabled collider, or one on an inactive object, takes no
// part in steps or queries. Shapes follow their transform's position, rotation and scale.
class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an active object.
    bool isActiveAndEnabled() const;

    // Read at every physics step: a collider turned into a trigger (or back) inside a callback
    // changes at the next step.
    bool isTrigger = false;

    // The surface used by the contact solver.
    const PhysicMaterial& material() const { return material_; }
    // Values must be finite; friction and bounciness are clamped to 0..1 (friction up to 10).
    void SetMaterial(const PhysicMaterial& value);

    // The world-space axis-aligned box around the shape, where the transform is now.
    Bounds bounds() const { return ComputeBounds(); }
    // The body this collider moves with: its own object's, or the nearest parent's; null if none.
    Rigidbody* attachedRigidbody() const;

protected:
    Collider();
    virtual Bounds ComputeBounds() const;
    // The shape in world space, where the transform is now.
    virtual void Describe(detail::WorldShape& shape) const = 0;
    // A subtype calls this when its shape changes (transform moves are noticed by themselves).
    void ShapeChanged();
    // For setters: a value that is not finite is refused with an error naming the collider.
    bool CheckFinite(const char* what, float value) const;

private:
    friend class detail::PhysicsWorld;
    bool enabled_ = true;
    PhysicMaterial material_;
    uint32_t handle_ = UINT32_MAX;  // its record in the physics world
};

}  // namespace engine
