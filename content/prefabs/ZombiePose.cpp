#include "content/prefabs/ZombiePose.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace content {

namespace {
const int speedId = engine::Animator::StringToHash("Speed");
const int onWallId = engine::Animator::StringToHash("OnWall");
}  // namespace

void ZombiePose::Awake() {
    animator_ = gameObject()->GetComponent<engine::Animator>();
    if (leftLeg) leftLegRest_ = leftLeg->localPosition();
    if (rightLeg) rightLegRest_ = rightLeg->localPosition();
    if (leftArm) leftArmRest_ = leftArm->localPosition();
    if (rightArm) rightArmRest_ = rightArm->localPosition();
}

void ZombiePose::Update() {
    if (!animator_ || !animator_->enabled()) return;
    const bool climbing = animator_->GetBool(onWallId);
    // "Speed" is a fifth of the walking speed: about two strides a second at 1.3 m/s.
    phase_ += engine::Time::deltaTime() * animator_->GetFloat(speedId) * (climbing ? 20.0f : 45.0f);
    const float swing = std::sin(phase_);
    const float stride = climbing ? 0.08f : 0.16f;
    if (leftLeg) leftLeg->SetLocalPosition(leftLegRest_ + engine::Vector3(0.0f, 0.0f, swing * stride));
    if (rightLeg) rightLeg->SetLocalPosition(rightLegRest_ - engine::Vector3(0.0f, 0.0f, swing * stride));
    // On the wall the arms reach up over the head, one after the other.
    const engine::Vector3 reach = climbing ? engine::Vector3(0.0f, 0.45f, -0.05f) : engine::Vector3::zero();
    if (leftArm)
        leftArm->SetLocalPosition(leftArmRest_ + reach +
                                  engine::Vector3(0.0f, climbing ? swing * 0.1f : 0.0f, 0.0f));
    if (rightArm)
        rightArm->SetLocalPosition(rightArmRest_ + reach -
                                   engine::Vector3(0.0f, climbing ? swing * 0.1f : 0.0f, 0.0f));
}

}  // namespace content
