#pragma once

namespace engine {

// How the two sides' values of a contact are combined. When the sides ask for different modes, the
// later one in this list wins (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

// The surface of a collider: friction (0 slides freely) and bounciness (0 does not bounce, 1 keeps
// all its speed), with how each combines with the other side's.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

}  // namespace engine
