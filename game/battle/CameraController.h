#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

// Moves the camera rig between the three views of the game in 0.7 s: the main menu, the yard between
// days and the battle.
class CameraController : public engine::Behaviour {
public:
    static constexpr float Duration = 0.7f;

    // Set by the scene builder.
    engine::Ref<engine::Camera> _camera;
    engine::Vector3 initialPosition;
    engine::Quaternion initialQuaternion = engine::Quaternion::identity();
    float initialFov = 50.0f;
    engine::Vector3 fightPosition;
    engine::Quaternion fightQuaternion = engine::Quaternion::identity();
    float fightFov = 55.0f;
    engine::Vector3 mainMenuPosition;
    engine::Quaternion mainMenuQuaternion = engine::Quaternion::identity();
    float mainMenuFov = 50.0f;

    // onComplete runs when the move of the position ends.
    void SetBattlePosition(std::function<void()> onComplete = nullptr);
    void SetInitialPosition(std::function<void()> onComplete = nullptr);
    void SetMainMenuPosition(std::function<void()> onComplete = nullptr);

private:
    void MoveTo(const engine::Vector3& position, const engine::Quaternion& rotation, float fov,
                std::function<void()> onComplete);
};
