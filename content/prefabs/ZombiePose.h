#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace content {

// Poses a zombie model from its animator: legs swing with "Speed", arms reach up the wall with
// "OnWall". It leaves the parts alone while the animator is off (the ragdoll has them then).
class ZombiePose : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> leftLeg, rightLeg, leftArm, rightArm;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> animator_;
    engine::Vector3 leftLegRest_, rightLegRest_, leftArmRest_, rightArmRest_;
    float phase_ = 0.0f;
};

}  // namespace content
