// Bodies that turn: a box figure knocked over, and a pile of tumbling boxes run twice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using testing::physics::MakeBox;

class Ragdolls : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetFrameSeconds(0.02);  // one physics step per frame
    }
};

Rigidbody* Part(const char* name, const Vector3& min, const Vector3& max) {
    BoxCollider* box = MakeBox(name, min, max);
    auto* body = box->gameObject()->AddComponent<Rigidbody>();
    body->SetMass((max - min).x * (max - min).y * (max - min).z * 100.0f);
    return body;
}

void Tie(Rigidbody* part, Rigidbody* to, const Vector3& worldAnchor) {
    auto* joint = part->gameObject()->AddComponent<HingeJoint>();
    joint->SetConnectedBody(to);
    joint->SetAnchor(part->transform()->InverseTransformPoint(worldAnchor));
    joint->SetAxis({1, 0, 0});
    joint->SetUseLimits(true);
    joint->SetLimits({-60, 60});
}

TEST_F(Ragdolls, AKnockedBoxFigureTumblesAndComesToRest) {
    MakeBox("Ground", {-20, -1, -20}, {20, 0, 20});
    Rigidbody* chest = Part("Chest", {-0.3f, 0.9f, -0.15f}, {0.3f, 1.5f, 0.15f});
    Rigidbody* head = Part("Head", {-0.15f, 1.5f, -0.15f}, {0.15f, 1.8f, 0.15f});
    Rigidbody* armL = Part("ArmL", {-0.5f, 0.9f, -0.1f}, {-0.3f, 1.5f, 0.1f});
    Rigidbody* armR = Part("ArmR", {0.3f, 0.9f, -0.1f}, {0.5f, 1.5f, 0.1f});
    Rigidbody* legL = Part("LegL", {-0.3f, 0.0f, -0.1f}, {-0.05f, 0.9f, 0.1f});
    Rigidbody* legR = Part("LegR", {0.05f, 0.0f, -0.1f}, {0.3f, 0.9f, 0.1f});
    Tie(head, chest, {0, 1.5f, 0});
    Tie(armL, chest, {-0.3f, 1.45f, 0});
    Tie(armR, chest, {0.3f, 1.45f, 0});
    Tie(legL, chest, {-0.175f, 0.9f, 0});
    Tie(legR, chest, {0.175f, 0.9f, 0});
    const std::vector<Rigidbody*> parts{chest, head, armL, armR, legL, legR};
    Frames(2);

    chest->AddForceAtPosition({0, 0, 30}, {0, 1.4f, 0}, ForceMode::Impulse);  // a shove high on the chest
    Frames(25);
    EXPECT_GT(chest->angularVelocity().magnitude(), 0.5f) << "it turns as it goes over";
    Frames(500);  // ten seconds

    const float tilt = Vector3::Angle(chest->transform()->up(), Vector3::up());
    EXPECT_GT(tilt, 45.0f) << "knocked over, not standing";
    for (Rigidbody* part : parts) {
        SCOPED_TRACE(part->name());
        EXPECT_LT(part->velocity().magnitude(), 0.05f) << "at rest";
        EXPECT_GT(part->GetComponent<BoxCollider>()->bounds().min().y, -0.02f) << "on the ground, not in it";
        EXPECT_LT(part->position().y, 0.6f) << "lying down";
    }
    EXPECT_LT((head->position() - chest->position()).magnitude(), 0.6f)
        << "the joints held the figure together";
    EXPECT_TRUE(chest->IsSleeping()) << "a body at rest falls asleep";
}

// Boxes and balls dropped turned onto each other, with kicks: every pose and velocity, bit for bit.
std::vector<uint32_t> TumblePile(HeadlessDriver& driver) {
    MakeBox("Ground", {-10, -1, -10}, {10, 0, 10});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 40; ++i) {
        const float f = static_cast<float>(i);
        GameObject* go = GameObject::Create("Piece");
        go->transform()->SetPosition({std::sin(f) * 1.5f, 1.0f + f * 0.45f, std::cos(f * 1.7f) * 1.5f});
        go->transform()->SetEulerAngles({f * 17, f * 29, f * 11});
        if (i % 3 == 0) {
            go->AddComponent<SphereCollider>()->SetRadius(0.3f);
        } else {
            go->AddComponent<BoxCollider>()->SetSize({0.4f + 0.05f * (i % 4), 0.3f, 0.6f});
        }
        auto* body = go->AddComponent<Rigidbody>();
        body->SetAngularVelocity({f * 0.1f, -f * 0.05f, 0.3f});
        bodies.push_back(body);
    }
    for (int frame = 0; frame < 300; ++frame) {
        if (frame % 60 == 30)
            bodies[static_cast<size_t>(frame % 40)]->AddForce({2, 6, -1}, ForceMode::Impulse);
        driver.Frame();
    }
    std::vector<uint32_t> bits;
    for (Rigidbody* body : bodies) {
        const Vector3 p = body->position();
        const Quaternion q = body->rotation();
        const Vector3 v = body->velocity();
        const Vector3 w = body->angularVelocity();
        for (float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z}) {
            uint32_t raw;
            std::memcpy(&raw, &value, sizeof raw);
            bits.push_back(raw);
        }
    }
    return bits;
}

TEST_F(Ragdolls, ATumblingPileIsTheSameBitForBitOnEveryRun) {
    const std::vector<uint32_t> first = TumblePile(driver);
    Engine::ResetProcessState();
    const std::vector<uint32_t> second = TumblePile(driver);
    EXPECT_EQ(first, second);
}

// A walker as the game's zombies are built: a kinematic root with a solid chest, and a limb off to its
// side with a kinematic body of its own and a disabled collider, sleeping until the walker falls.
struct Walker {
    Rigidbody* root = nullptr;
    Rigidbody* limb = nullptr;
    BoxCollider* limbBox = nullptr;
};

Walker MakeWalker() {
    Walker w;
    BoxCollider* chest = MakeBox("Chest", {-0.3f, 0.9f, -0.15f}, {0.3f, 1.5f, 0.15f});
    w.root = chest->gameObject()->AddComponent<Rigidbody>();
    w.root->isKinematic = true;
    w.limbBox = MakeBox("Limb", {0.8f, 0.9f, -0.2f}, {1.2f, 1.3f, 0.2f}, chest->transform());
    w.limbBox->SetEnabled(false);
    w.limb = w.limbBox->gameObject()->AddComponent<Rigidbody>();
    w.limb->isKinematic = true;
    return w;
}

// Walks the root a metre along +z over 50 steps.
void WalkAMetre(HeadlessDriver& driver, Rigidbody* root) {
    for (int i = 0; i < 50; ++i) {
        root->MovePosition(root->position() + Vector3(0, 0, 0.02f));
        driver.Frame();
    }
}

TEST_F(Ragdolls, ASleepingLimbIsFoundWhereItsWalkerTookItAsSoonAsItIsEnabled) {
    const Walker w = MakeWalker();
    Frames(1);
    WalkAMetre(driver, w.root);
    // Through the limb's place of now, stopping short of the chest.
    const Ray across({5, 1.1f, 1}, {-1, 0, 0});
    const float reach = 4.5f;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(across, hit, reach)) << "disabled: never found";

    w.limbBox->SetEnabled(true);  // no step in between
    ASSERT_TRUE(Physics::Raycast(across, hit, reach));
    EXPECT_EQ(hit.collider, w.limbBox);
    EXPECT_NEAR(hit.distance, 3.8f, 1e-4f);
    std::vector<RaycastHit> hits;
    EXPECT_EQ(Physics::RaycastAll(across, hits, reach), 1) << "listed once";
    EXPECT_EQ(Physics::OverlapBox({1, 1.1f, 0}, {0.1f, 0.1f, 0.1f}).size(), 0u) << "not where it was built";
    EXPECT_EQ(Physics::OverlapBox({1, 1.1f, 1}, {0.1f, 0.1f, 0.1f}).size(), 1u);

    w.limbBox->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(across, hit, reach)) << "disabled again before any step";
    w.limbBox->SetEnabled(true);
    Frames(1);
    WalkAMetre(driver, w.root);
    ASSERT_TRUE(Physics::Raycast(Ray({5, 1.1f, 2}, {-1, 0, 0}), hit, reach)) << "placed by the step, carried on";
    EXPECT_EQ(hit.collider, w.limbBox);
}

TEST_F(Ragdolls, ALimbLeftAloneInTheLibraryStartsFromWhereItIsNow) {
    // A ball hung by a fixed joint on the sleeping limb after the walk stays where it was hung.
    const Walker w = MakeWalker();
    Frames(1);
    WalkAMetre(driver, w.root);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({1, 0.5f, 1});
    ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<FixedJoint>()->SetConnectedBody(w.limb);
    Frames(50);
    EXPECT_LT((ball->transform()->position() - Vector3(1, 0.5f, 1)).magnitude(), 0.05f);

    // Moved by code, then by MovePosition alone: the turn given by code is kept.
    GameObject* lone = GameObject::Create("Lone");
    auto* body = lone->AddComponent<Rigidbody>();
    body->isKinematic = true;
    Frames(1);
    lone->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(1);
    body->MovePosition({0, 0, 3});
    Frames(1);
    EXPECT_EQ(lone->transform()->position(), Vector3(0, 0, 3));
    EXPECT_LT(Vector3::Angle(lone->transform()->forward(), Vector3::right()), 0.1f);

    // The walker falls: the limb becomes a tumbling part from its place of now.
    w.limbBox->SetEnabled(true);
    w.limb->isKinematic = false;
    Frames(1);
    EXPECT_LT((w.limb->position() - Vector3(1, 1.1f, 1)).magnitude(), 0.05f);
}

TEST_F(Ragdolls, ASleepingLimbLetGoWithoutItsColliderStillFalls) {
    // Hidden and shown again while it sleeps, then turned dynamic with its collider still off.
    const Walker w = MakeWalker();
    Frames(5);
    const float start = w.limb->position().y;
    w.limb->gameObject()->SetActive(false);
    Frames(1);
    w.limb->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(w.limb->position().y, start) << "asleep: nothing moves it";
    w.limb->isKinematic = false;
    Frames(10);
    EXPECT_NEAR(w.limb->position().y, start - 0.5f * 9.81f * 0.2f * 0.2f, 0.03f);
    EXPECT_LT(w.limb->velocity().y, -1.5f);
}

}  // namespace
}  // namespace engine
