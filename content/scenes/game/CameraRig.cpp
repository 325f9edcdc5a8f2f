#include "content/scenes/game/CameraRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/battle/CameraController.h"

namespace content::game {

using namespace engine;

namespace {

Quaternion Looking(const Vector3& from, const Vector3& at) { return Quaternion::LookRotation(at - from); }

}  // namespace

CameraController* BuildCameraRig() {
    GameObject* rig = GameObject::Create("Main Camera");
    rig->tag = "MainCamera";
    auto* camera = rig->AddComponent<Camera>();
    camera->backgroundColor = Color(0.55f, 0.72f, 0.86f, 1.0f);
    camera->SetFarClipPlane(200.0f);
    auto* controller = rig->AddComponent<CameraController>();
    controller->_camera = camera;

    // The menu: the base seen from down the yard, far enough that the wandering hero before the wall
    // and the fittings on the roof's front edge both show in the band between the menu's panels.
    controller->mainMenuPosition = {6.0f, 2.0f, -30.0f};
    controller->mainMenuQuaternion = Looking(controller->mainMenuPosition, {0.0f, 3.0f, 0.0f});
    controller->mainMenuFov = 50.0f;
    // Between days: the whole wall and its grid, with room above for the top bar.
    controller->initialPosition = {0.0f, -0.5f, -11.5f};
    controller->initialQuaternion = Looking(controller->initialPosition, {0.0f, -0.5f, 0.0f});
    controller->initialFov = 50.0f;
    // The battle: from above the yard, so zombies walk in from the bottom of the screen to the wall.
    controller->fightPosition = {0.0f, 9.0f, -19.5f};
    controller->fightQuaternion = Looking(controller->fightPosition, {0.0f, 0.2f, -4.5f});
    controller->fightFov = 55.0f;

    rig->transform()->SetLocalPosition(controller->mainMenuPosition);
    rig->transform()->SetLocalRotation(controller->mainMenuQuaternion);
    camera->SetFieldOfView(controller->mainMenuFov);
    return controller;
}

}  // namespace content::game
