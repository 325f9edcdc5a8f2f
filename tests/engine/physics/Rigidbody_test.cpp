/*
 * Checks how rigid bodies move under gravity, forces, code and contact by building small scenes,
 * running frames and comparing positions and velocities with values worked out by hand. The
 * fixture makes a frame last one physics step, so Frames(50) stands for one second and a per-step
 * formula can be checked exactly. Bodies from MakeBody have no collider, so several can share one
 * point without pushing each other; tests about landing add boxes themselves. The last test leaves
 * the one-step rhythm and compares two whole runs bit by bit.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/common/EngineTest.h"
#include "tests/common/VectorAsserts.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using testing::physics::MakeBox;

using testing::ExpectNear;

class Rigidbodies : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetFrameSeconds(0.02);  // one physics step per frame
    }

    // Places the object before the Rigidbody is added, so the body begins at its final pose. The
    // position is in world space even when a parent is given, whatever the parent's turn and
    // scale.
    Rigidbody* MakeBody(const char* name, const Vector3& position, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        return go->AddComponent<Rigidbody>();
    }
};

TEST_F(Rigidbodies, GravityAcceleratesAFreeBody) {
    Rigidbody* falling = MakeBody("Falling", {0, 10, 0});
    Rigidbody* floating = MakeBody("Floating", {5, 10, 0});
    floating->useGravity = false;
    Frames(50);  // one second

    // 50 steps of 0.02 s add up to one second, so the speed equals g. The fall is 5.003 m, not the
    // 4.905 m of the continuous formula, because each move uses the speed already raised in that
    // step.
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-4f);
    // Each step adds g dt to the speed, then moves by the new speed: 9.81 * 0.02^2 * (1 + 2 + ... + 50).
    EXPECT_NEAR(falling->position().y, 10.0f - 9.81f * 0.0004f * 1275.0f, 1e-3f);
    EXPECT_EQ(floating->position(), Vector3(5, 10, 0));

    // Gravity changes while both bodies are in motion: one more second at 2 m/s^2 gives the
    // falling body 2 m/s along z, and the floating one must not react to the new direction either.
    Physics::gravity = {0, 0, 2};
    Frames(50);
    EXPECT_NEAR(floating->position().z, 0.0f, 1e-6f) << "gravity off stays off";
    EXPECT_NEAR(falling->velocity().z, 2.0f, 1e-4f);
    // Gravity is static state that outlives a scene, so the reset has to bring back its default
    // value.
    Engine::ResetProcessState();
    EXPECT_EQ(Physics::gravity, Vector3(0, -9.81f, 0));
}

TEST_F(Rigidbodies, ForcesChangeTheVelocityByTheirMode) {
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 force;
        Vector3 atOnce;     // right after AddForce
        Vector3 afterStep;  // after one step without gravity
    };
    // Impulse is divided by the mass at once: 60 / 2 = 30. VelocityChange ignores the mass, so 4
    // kg changes nothing. Force and Acceleration leave the velocity alone until the step: 10 / 2 *
    // 0.02 = 0.1 with the mass, 10 * 0.02 = 0.2 without it.
    const Case cases[] = {
        {ForceMode::Impulse, 1, {0, 60, -60}, {0, 60, -60}, {0, 60, -60}},
        {ForceMode::Impulse, 2, {0, 60, -60}, {0, 30, -30}, {0, 30, -30}},
        {ForceMode::VelocityChange, 4, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
        {ForceMode::Force, 2, {10, 0, 0}, {0, 0, 0}, {0.1f, 0, 0}},         // (F / m) dt
        {ForceMode::Acceleration, 2, {10, 0, 0}, {0, 0, 0}, {0.2f, 0, 0}},  // a dt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << ", mass " << c.mass);
        Rigidbody* body = MakeBody("Body", {0, 0, 0});
        body->useGravity = false;
        body->SetMass(c.mass);
        body->AddForce(c.force, c.mode);
        ExpectNear(body->velocity(), c.atOnce, 1e-6f);
        Frames(1);
        ExpectNear(body->velocity(), c.afterStep, 1e-6f);
        Frames(1);  // a force lasts one step
        ExpectNear(body->velocity(), c.afterStep, 1e-6f);
        // Each case gets a new body, so no mass or velocity carries over from the case before.
        Object::DestroyImmediate(body->gameObject());
    }

    Rigidbody* kinematic = MakeBody("Kinematic", {0, 0, 0});
    kinematic->isKinematic = true;
    // Neither an immediate impulse nor a force waiting for the step may leave a trace on a
    // kinematic body.
    kinematic->AddForce({0, 60, -60}, ForceMode::Impulse);
    kinematic->AddForce({5, 0, 0});
    Frames(1);
    EXPECT_EQ(kinematic->velocity(), Vector3::zero());
    EXPECT_EQ(kinematic->position(), Vector3::zero());
}

TEST_F(Rigidbodies, TheSpringImpulseLaunchesABodyUpAndBack) {
    MakeBox("Ground", {-10, -2.4f, -10}, {10, -1.4f, 10});
    Rigidbody* zombie = MakeBody("Zombie", {0, -1.4f, 0});
    auto* box = zombie->gameObject()->AddComponent<BoxCollider>();
    // With its centre 1 above the body and a height of 2, the box has its bottom at the body's own
    // y of -1.4, which is the top of the ground. The launch therefore starts from contact, not
    // from the air.
    box->SetCenter({0, 1, 0});
    box->SetSize({1, 2, 1});
    Frames(5);
    // Clears whatever speed the settling steps left, so that the velocity after the impulse can be
    // compared exactly.
    zombie->SetVelocity(Vector3::zero());
    zombie->AddForce({0, 60, -60}, ForceMode::Impulse);
    EXPECT_EQ(zombie->velocity(), Vector3(0, 60, -60));
    Frames(50);
    EXPECT_GT(zombie->position().y, 40.0f) << "still rising a second later (60 m/s against 9.81 m/s^2)";
    // One second at 60 m/s gives the full 60 m, so contact with the ground must not take speed
    // from the body as it leaves.
    EXPECT_NEAR(zombie->position().z, -60.0f, 1e-3f);
    EXPECT_NEAR(zombie->velocity().y, 60.0f - 9.81f, 1e-3f);
}

TEST_F(Rigidbodies, AChildBodyFallsWhileItsKinematicParentStays) {
    // A ragdoll: the root is kinematic (turned and scaled), its part falls on its own in world space,
    // exactly as far as a free body beside it.
    Rigidbody* root = MakeBody("Root", {0, 5, 0});
    root->isKinematic = true;
    // The turn and the scale would show up in the part's motion if its fall were worked out in the
    // parent's local space.
    root->transform()->SetEulerAngles({0, 90, 30});
    root->transform()->SetLocalScale({2, 2, 2});
    Rigidbody* part = MakeBody("Arm", {1, 6, 0}, root->transform());
    Rigidbody* free = MakeBody("Free", {10, 6, 0});
    Frames(25);

    EXPECT_EQ(root->position(), Vector3(0, 5, 0));
    EXPECT_EQ(root->velocity(), Vector3::zero());
    // Measured on the free body instead of computed, so both share the same rounding. After 25
    // steps it is 9.81 * 0.0004 * 325, about 1.275 m.
    const float drop = 6.0f - free->position().y;
    EXPECT_GT(drop, 1.0f);
    ExpectNear(part->position(), {1, 6 - drop, 0}, 1e-4f);
    ExpectNear(part->velocity(), free->velocity(), 1e-6f);

    // Code may still move the whole model: the part comes along, and goes on falling from there.
    root->transform()->SetPosition({0, 15, 0});
    // The root rose by 10, from 5 to 15, so the part goes from 6 - drop to 16 - drop at once,
    // before any step runs.
    ExpectNear(part->position(), {1, 16 - drop, 0}, 1e-4f);
    Frames(1);
    EXPECT_LT(part->position().y, 16 - drop);
}

TEST_F(Rigidbodies, AKinematicBodyMovesOnlyByCode) {
    Rigidbody* body = MakeBody("Lift", {0, 0, 0});
    body->isKinematic = true;
    // A velocity set on a kinematic body must not carry it anywhere during the steps.
    body->SetVelocity({0, 3, 0});
    Frames(10);
    EXPECT_EQ(body->position(), Vector3::zero());

    body->MovePosition({1, 2, 3});
    EXPECT_EQ(body->position(), Vector3::zero()) << "moved by the next step";
    Frames(1);
    EXPECT_EQ(body->position(), Vector3(1, 2, 3));
    // The target is used up by one step: a second one neither repeats the move nor carries on past
    // it.
    Frames(1);
    EXPECT_EQ(body->position(), Vector3(1, 2, 3));
}

TEST_F(Rigidbodies, ABodyComesToRestOnTheGround) {
    MakeBox("Ground", {-10, -2, -10}, {10, 0, 10});
    Rigidbody* body = MakeBody("Crate", {0, 3, 0});
    auto* box = body->gameObject()->AddComponent<BoxCollider>();
    Frames(150);

    // Looks at the underside of the collider, so the check holds whatever the default box size is.
    EXPECT_NEAR(box->bounds().min().y, 0.0f, 5e-3f) << "resting on it, give or take the solver's millimetres";
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f);
    EXPECT_NEAR(body->position().x, 0.0f, 1e-3f) << "a flat landing does not slide";
    EXPECT_NEAR(body->position().z, 0.0f, 1e-3f);
}

// A body that loses one of its two parts in the air lands on the part it kept: the lost part's shape
// leaves the body's compound with it and is never read again.
TEST_F(Rigidbodies, ABodyThatLosesAPartLandsOnThePartItKept) {
    MakeBox("Ground", {-10, -2, -10}, {10, 0, 10});
    Rigidbody* body = MakeBody("Crate", {0, 4, 0});
    auto* kept = body->gameObject()->AddComponent<BoxCollider>();
    // The box has no Rigidbody of its own, so it belongs to the parent's body. It reaches down to
    // y = 2, below the kept box, and would touch the ground first.
    BoxCollider* lost = MakeBox("Keel", {-0.5f, 2.0f, -0.5f}, {0.5f, 3.0f, 0.5f}, body->transform());
    // A few steps first, so the body has already been simulated with both shapes when one is taken
    // away. It has fallen only about 2 cm by then.
    Frames(3);
    Object::DestroyImmediate(lost);
    Frames(200);

    EXPECT_NEAR(kept->bounds().min().y, 0.0f, 5e-3f) << "resting on the part it kept, not on the lost one";
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f);
    body->SetMass(2.0f);  // a new mass rebuilds the body from its parts once more
    Frames(20);
    EXPECT_NEAR(kept->bounds().min().y, 0.0f, 5e-3f);
}

TEST_F(Rigidbodies, ConstraintsAndDragLimitTheMotion) {
    Rigidbody* pinned = MakeBody("Pinned", {0, 0, 0});
    // Gravity stays on for this body, so the frozen y has to withstand both the pull and the
    // upward speed of 5 set below.
    pinned->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    pinned->SetVelocity({1, 5, 0});
    pinned->SetAngularVelocity({0, 3, 0});
    Rigidbody* braked = MakeBody("Braked", {0, 0, 0});
    braked->useGravity = false;
    braked->drag = 5.0f;  // loses 10% of its speed each 0.02 s step
    braked->SetVelocity({10, 0, 0});
    Rigidbody* spinning = MakeBody("Spinning", {0, 0, 0});
    spinning->useGravity = false;
    // With any angular drag the spin would slow down and fall short of the quarter turn expected
    // below.
    spinning->angularDrag = 0.0f;
    spinning->SetAngularVelocity({0, Mathf::PI, 0});  // half a turn per second
    Frames(25);

    EXPECT_EQ(pinned->position().y, 0.0f);
    EXPECT_NEAR(pinned->position().x, 0.5f, 1e-4f);
    EXPECT_EQ(pinned->transform()->rotation(), Quaternion::identity());
    // Each step keeps 1 - 5 * 0.02 = 0.9 of the speed, so 25 steps leave about 0.72 of the 10 m/s.
    EXPECT_NEAR(braked->velocity().x, 10.0f * std::pow(0.9f, 25.0f), 1e-3f);
    ExpectNear(spinning->transform()->forward(), {1, 0, 0}, 1e-4f);  // a quarter turn in half a second
}

TEST_F(Rigidbodies, MassMustBePositive) {
    Rigidbody* body = MakeBody("Body", {0, 0, 0});
    // NaN fails every ordered comparison, so a check written as mass <= 0 would let it through,
    // and infinity passes a plain test for being positive.
    for (float bad :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Made anew for each value, so the count of one error belongs to this call alone.
        LogCapture log;
        body->SetMass(bad);
        EXPECT_EQ(body->mass(), 1.0f);
        ASSERT_EQ(log.Texts(LogType::Error).size(), 1u) << bad;
        EXPECT_NE(log.Texts(LogType::Error)[0].find("Rigidbody of 'Body': mass must be positive"),
                  std::string::npos);
    }
    body->SetMass(2.5f);
    EXPECT_EQ(body->mass(), 2.5f);
}

// A busy scene (falls, bounces off walls, spins, kinematic movers, triggers) run twice from scratch.
std::vector<uint32_t> RunScene(HeadlessDriver& driver) {
    std::vector<Rigidbody*> bodies;
    MakeBox("Ground", {-30, -2, -30}, {30, 0, 30});
    MakeBox("WallA", {-12, 0, -30}, {-10, 5, 30});
    MakeBox("WallB", {10, 0, -30}, {12, 5, 30});
    // As a trigger, the zone reports overlaps but does not hold the boxes up or turn them aside.
    MakeBox("Zone", {-5, 0, -5}, {5, 2, 5})->isTrigger = true;
    for (int i = 0; i < 60; ++i) {
        const float f = static_cast<float>(i);
        BoxCollider* box = MakeBox("Box", {f * 0.3f - 9, 1 + f * 0.1f, f * 0.2f - 6},
                                   {f * 0.3f - 8.5f, 1.7f + f * 0.1f, f * 0.2f - 5.4f});
        auto* body = box->gameObject()->AddComponent<Rigidbody>();
        // Sines of the index give varied speeds that are the same in each run, which random
        // numbers would not promise without a fixed seed.
        body->SetVelocity({std::sin(f) * 7, std::cos(f * 1.3f) * 3, std::sin(f * 0.7f) * 2});
        body->SetAngularVelocity({0.1f * f, -0.05f * f, 0.02f * f});
        body->isKinematic = i % 7 == 0;
        bodies.push_back(body);
    }
    // Frames are now shorter than the 0.02 s step, so some pass without a step: 240 frames make 4
    // seconds, or about 200 steps. The moves by code below thus fall out of time with the physics.
    driver.SetFrameSeconds(1.0 / 60.0);
    for (int frame = 0; frame < 240; ++frame) {
        // The stride has to match the i % 7 == 0 test above, or dynamic bodies would be pushed
        // along as well.
        for (size_t i = 0; i < bodies.size(); i += 7)  // the kinematic ones are moved by code
            bodies[i]->transform()->Translate({0.02f, 0, 0.01f}, Space::World);
        driver.Frame();
    }
    std::vector<uint32_t> bits;
    for (Rigidbody* body : bodies) {
        const Vector3 p = body->position();
        const Vector3 v = body->velocity();
        const Quaternion q = body->transform()->rotation();
        for (float value : {p.x, p.y, p.z, v.x, v.y, v.z, q.x, q.y, q.z, q.w}) {
            uint32_t raw;
            // Copying the bytes is the well-defined way to read a float's bits. Comparing bits is
            // stricter than comparing floats: 0.0 and -0.0 differ, while a NaN can equal itself.
            std::memcpy(&raw, &value, sizeof raw);
            bits.push_back(raw);
        }
    }
    return bits;
}

TEST_F(Rigidbodies, TwoIdenticalRunsGiveIdenticalBits) {
    const std::vector<uint32_t> first = RunScene(driver);
    // Without the reset the second run would start among the bodies of the first. Only the copied
    // bits are used afterwards, no pointer into the old scene.
    Engine::ResetProcessState();
    const std::vector<uint32_t> second = RunScene(driver);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace engine
