/*
 * Moves the camera to one of three stored views by starting tweens for position, rotation and
 * field of view together, each lasting Duration.
 */
#include "game/battle/CameraController.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"

void CameraController::SetBattlePosition(std::function<void()> onComplete) {
    MoveTo(fightPosition, fightQuaternion, fightFov, std::move(onComplete));
}

void CameraController::SetInitialPosition(std::function<void()> onComplete) {
    MoveTo(initialPosition, initialQuaternion, initialFov, std::move(onComplete));
}

void CameraController::SetMainMenuPosition(std::function<void()> onComplete) {
    MoveTo(mainMenuPosition, mainMenuQuaternion, mainMenuFov, std::move(onComplete));
}

void CameraController::MoveTo(const engine::Vector3& position, const engine::Quaternion& rotation, float fov,
                              std::function<void()> onComplete) {
    // No ease is set: the tween facility's default applies.
    engine::Tween move = engine::DOLocalMove(transform(), position, Duration);
    engine::DOLocalRotateQuaternion(transform(), rotation, Duration);
    // Without a camera the transform still moves and turns; just the field of view is left alone.
    if (_camera) engine::DOFieldOfView(_camera.Get(), fov, Duration);
    // The callback hangs on the move tween alone, which stands for the others because they share
    // its duration.
    if (onComplete) move.OnComplete(this, std::move(onComplete));
}
