/*
 * Builds a small physics scene and opens it when an environment variable asks for it. The figure
 * is made of separate boxes, each with its own body, and hinges then tie the head and limbs to the
 * chest. A behaviour holding the chest's body waits for its moment and pushes it once; from then
 * on the physics does the rest.
 */
#include "content/scenes/RagdollSample.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using namespace engine;

// Far from the game's own build indices.
constexpr int kRagdollSample = 90;

// Shoves the figure's chest once, high up, so it goes over backwards with a turn.
class Shove : public Behaviour {
public:
    Ref<Rigidbody> chest;
    // In seconds since the scene loaded.
    float at = 0.5f;
    bool done = false;
    void FixedUpdate() override {
        // The first physics step at or after that time gives the shove. With no chest, done stays
        // false and the wait goes on.
        if (done || Time::timeSinceLevelLoad() < at || !chest) return;
        done = true;
        // The push lands off the chest's centre, 0.25 up and 0.2 to the side, which is what adds
        // the topple and the turn. An impulse is divided by mass: 40 on a chest of 10.8 alone
        // would add about 3.7 units per second.
        chest->AddForceAtPosition({12, 0, 40}, chest->position() + Vector3(0.2f, 0.25f, 0),
                                  ForceMode::Impulse);
    }
};

Rigidbody* Part(const char* name, const Vector3& center, const Vector3& size, const Color& color) {
    GameObject* go = CreatePrimitiveObject(PrimitiveType::Cube, name);
    go->transform()->SetPosition(center);
    go->transform()->SetLocalScale(size);
    go->GetComponent<MeshRenderer>()->material()->SetColor(color);
    go->AddComponent<BoxCollider>();  // a unit box, scaled with the cube
    auto* body = go->AddComponent<Rigidbody>();
    // The mass follows the volume at 100 per cubic unit: the chest is 0.6 * 0.6 * 0.3 * 100 =
    // 10.8, the head 2.7.
    body->SetMass(size.x * size.y * size.z * 100.0f);
    return body;
}

void Hinge(Rigidbody* part, Rigidbody* to, const Vector3& worldAnchor) {
    auto* joint = part->gameObject()->AddComponent<HingeJoint>();
    joint->SetConnectedBody(to);
    // The joint wants the anchor in the part's own scaled space, so the part must already be in
    // place. For the head: (1.5 - 1.65) / 0.3 = -0.5, the middle of its bottom face.
    joint->SetAnchor(part->transform()->InverseTransformPoint(worldAnchor));
    // A hinge along x lets the part swing forwards and backwards, not sideways.
    joint->SetAxis({1, 0, 0});
    joint->SetUseLimits(true);
    joint->SetLimits({-70, 70});
}

}  // namespace

void BuildRagdollSample() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(50.0f);
    camera->backgroundColor = Color(0.55f, 0.72f, 0.86f, 1.0f);
    cameraObject->transform()->SetPosition({-4.5f, 3.0f, -3.5f});
    cameraObject->transform()->LookAt(Vector3(0.0f, 0.4f, 1.0f));
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 1.0f;
    sun->transform()->SetEulerAngles({50.0f, 35.0f, 0.0f});

    GameObject* ground = CreatePrimitiveObject(PrimitiveType::Plane, "Ground");
    ground->transform()->SetLocalScale({2.0f, 1.0f, 2.0f});
    auto* lawn = ground->GetComponent<MeshRenderer>();
    lawn->material()->SetColor(Color(0.16f, 0.36f, 0.15f, 1.0f));
    lawn->isGroundLike = true;
    // The box the figure falls on: 1 thick and centred at -0.5, its top lies at y = 0, level with
    // the drawn lawn.
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});

    const Color skin(0.45f, 0.62f, 0.35f, 1.0f);
    const Color shirt(0.55f, 0.25f, 0.2f, 1.0f);
    const Color trousers(0.25f, 0.25f, 0.45f, 1.0f);
    // The boxes meet exactly: legs from 0 to 0.9, chest from 0.9 to 1.5, head from 1.5 to 1.8. The
    // hinge points below sit on these edges, so a change of size or centre moves them too.
    Rigidbody* chest = Part("Chest", {0, 1.2f, 0}, {0.6f, 0.6f, 0.3f}, shirt);
    Rigidbody* head = Part("Head", {0, 1.65f, 0}, {0.3f, 0.3f, 0.3f}, skin);
    Rigidbody* armL = Part("Arm L", {-0.4f, 1.2f, 0}, {0.2f, 0.6f, 0.2f}, skin);
    Rigidbody* armR = Part("Arm R", {0.4f, 1.2f, 0}, {0.2f, 0.6f, 0.2f}, skin);
    Rigidbody* legL = Part("Leg L", {-0.17f, 0.45f, 0}, {0.24f, 0.9f, 0.2f}, trousers);
    Rigidbody* legR = Part("Leg R", {0.17f, 0.45f, 0}, {0.24f, 0.9f, 0.2f}, trousers);
    Hinge(head, chest, {0, 1.5f, 0});
    Hinge(armL, chest, {-0.3f, 1.45f, 0});
    Hinge(armR, chest, {0.3f, 1.45f, 0});
    Hinge(legL, chest, {-0.17f, 0.9f, 0});
    Hinge(legR, chest, {0.17f, 0.9f, 0});
    GameObject::Create("Shove")->AddComponent<Shove>()->chest = chest;
}

bool LaunchSampleFromEnvironment() {
    const char* sample = std::getenv("ZD_SAMPLE");
    // The match is exact, including case; when unset or different, no scene is registered or
    // loaded and the caller carries on.
    if (!sample || std::string_view(sample) != "ragdoll") return false;
    SceneManager::Register(kRagdollSample, "RagdollSample", BuildRagdollSample);
    SceneManager::LoadScene(kRagdollSample);
    return true;
}

}  // namespace content
