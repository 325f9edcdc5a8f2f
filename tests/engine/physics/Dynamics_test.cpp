// What the solver adds: bounce and friction from materials, turning by torques and off-centre pushes,
// explosions, sleep, and values that are not numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using testing::physics::ContactLog;
using testing::physics::Listen;
using testing::physics::MakeBox;

// Frames advance 0.02 s each, so Frames(50) is one second. The ground is a collider without a
// body, spanning y -1 to 0, so its top face is y = 0 and heights in the tests read as heights
// above ground.
class Dynamics : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetFrameSeconds(0.02);  // one physics step per frame
        ground = MakeBox("Ground", {-50, -1, -50}, {50, 0, 50});
    }

    // The checks count on a ball's centre resting about 0.5 above the ground: a start at y = 3 is
    // a fall of 2.5 m.
    Rigidbody* Ball(const Vector3& at, float bounciness) {
        GameObject* go = GameObject::Create("Ball");
        go->transform()->SetPosition(at);
        auto* sphere = go->AddComponent<SphereCollider>();
        PhysicMaterial material;
        material.bounciness = bounciness;
        // Maximum takes the larger value of the two touching surfaces, so 0.9 is not averaged down
        // by the ground's material.
        material.bounceCombine = PhysicMaterialCombine::Maximum;
        sphere->SetMaterial(material);
        return go->AddComponent<Rigidbody>();
    }

    BoxCollider* ground = nullptr;
};

TEST_F(Dynamics, BouncinessAndFrictionComeFromTheMaterials) {
    Rigidbody* dead = Ball({0, 3, 0}, 0.0f);
    Rigidbody* lively = Ball({5, 3, 0}, 0.9f);
    float highest = 0.0f;
    Frames(45);  // both have landed (about 0.6 s)
    // The 45 frames before and these 60 cover 0.9 s to 2.1 s. Keeping 0.9 of its speed, the lively
    // ball ideally rises 0.81 * 2.5 = 2.0 m, to a centre near 2.5. The dead ball is checked on
    // each frame, so a late hop would fail too.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        highest = std::max(highest, lively->position().y);
        EXPECT_LT(dead->position().y, 0.6f) << "a dead ball stays down";
    }
    EXPECT_GT(highest, 1.8f) << "bounced back most of the 2.5 m it fell";

    // Two crates slid at the same speed: the icy one goes further.
    PhysicMaterial ice;
    // Zero friction combined by Minimum gives zero for the pair, whatever the ground's own
    // friction is.
    ice.dynamicFriction = ice.staticFriction = 0.0f;
    ice.frictionCombine = PhysicMaterialCombine::Minimum;
    BoxCollider* rough = MakeBox("Rough", {-10, 0, -20}, {-9, 1, -19});
    BoxCollider* icy = MakeBox("Icy", {10, 0, -20}, {11, 1, -19});
    icy->SetMaterial(ice);
    for (BoxCollider* crate : {rough, icy}) {
        auto* body = crate->gameObject()->AddComponent<Rigidbody>();
        // Without rotation a crate cannot tip over its leading edge, so the centre of its bounds
        // measures the slide alone.
        body->constraints = RigidbodyConstraints::FreezeRotation;
        body->SetVelocity({0, 0, 4});
    }
    Frames(100);
    EXPECT_LT(rough->bounds().center.z, -16.0f) << "friction stopped it within a couple of metres";
    // Two seconds at 4 m/s is 8 m, from z = -19.5 to -11.5. The limit of 7.5 m leaves half a metre
    // for small losses, while the rough crate has to stop within 3.5 m.
    EXPECT_GT(icy->bounds().center.z, -19.5f + 7.5f) << "ice let it slide on at 4 m/s";
}

TEST_F(Dynamics, TorquesAndOffCentrePushesTurnABody) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so each row can carry its
        // own push.
        void (*push)(Rigidbody*);
        bool turns;
    };
    const Case cases[] = {
        {"a torque impulse",
         [](Rigidbody* b) {
             b->AddTorque({0, 2, 0}, ForceMode::Impulse);
         },
         true},
        {"a torque over a step",
         [](Rigidbody* b) {
             // The default mode acts over one physics step: 100 * 0.02 s is an angular impulse of
             // 2, the same as in the first row.
             b->AddTorque({0, 100, 0});
         },
         true},
        {"a spin change",
         [](Rigidbody* b) {
             // VelocityChange ignores inertia: 3 rad/s for 0.2 s is about 0.6 rad, or 34 degrees,
             // well past the 5 asked for below.
             b->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
         },
         true},
        {"an off-centre push",
         [](Rigidbody* b) {
             // The lever arm of 0.5 along x and the impulse of 2 along z give an angular impulse
             // of 1 about -y. The central push further down has no arm and so must not turn the
             // box.
             b->AddForceAtPosition({0, 0, 2}, b->position() + Vector3(0.5f, 0, 0), ForceMode::Impulse);
         },
         true},
        {"a central push",
         [](Rigidbody* b) {
             b->AddForce({0, 0, 2}, ForceMode::Impulse);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ten metres up and without gravity, the box touches nothing, so any turning comes from
        // the push alone.
        BoxCollider* box = MakeBox("Spinner", {-0.5f, 10, -0.5f}, {0.5f, 11, 0.5f});
        auto* body = box->gameObject()->AddComponent<Rigidbody>();
        body->useGravity = false;
        c.push(body);
        Frames(10);
        // Angle is in degrees and has no sign, so turns about +y and -y pass the same check.
        const float turned = Quaternion::Angle(body->rotation(), Quaternion::identity());
        if (c.turns) {
            EXPECT_GT(turned, 5.0f);
            EXPECT_GT(body->angularVelocity().magnitude(), 0.5f);
        } else {
            EXPECT_LT(turned, 0.01f);
        }
        // The next case builds its box in the same place, so this one has to be gone at once or
        // the two would collide.
        Object::DestroyImmediate(box->gameObject());
    }
}

TEST_F(Dynamics, AnExplosionThrowsWhatIsInItsReachAway) {
    // The blast is at the origin's x and z with a radius of 5: this ball is 2 m away, the next 3.5
    // m on the opposite side, and the last 9 m away, out of reach.
    Rigidbody* near = Ball({2, 0.5f, 0}, 0.0f);
    Rigidbody* far = Ball({-3.5f, 0.5f, 0}, 0.0f);
    Rigidbody* beyond = Ball({0, 0.5f, 9}, 0.0f);
    for (Rigidbody* body : {near, far, beyond})
        body->AddExplosionForce(20, {0, 0.5f, 0}, 5, 1, ForceMode::Impulse);
    // No frame runs between the blast and these checks, so the impulse has to show in the velocity
    // at once, and gravity or friction cannot blur the exact zero expected of the last ball.
    EXPECT_GT(near->velocity().x, 0.0f) << "away from the blast";
    EXPECT_GT(near->velocity().y, 0.0f) << "the upwards modifier lifts it";
    EXPECT_LT(far->velocity().x, 0.0f);
    EXPECT_GT(near->velocity().magnitude(), far->velocity().magnitude()) << "nearer is harder";
    EXPECT_EQ(beyond->velocity(), Vector3::zero()) << "out of reach";
}

TEST_F(Dynamics, ABodyAtRestSleepsUntilSomethingWakesIt) {
    BoxCollider* crate = MakeBox("Crate", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
    auto* body = crate->gameObject()->AddComponent<Rigidbody>();
    // 0.2 s is too short a rest to fall asleep; the 200 frames after it add four seconds.
    Frames(10);
    EXPECT_FALSE(body->IsSleeping());
    Frames(200);
    EXPECT_TRUE(body->IsSleeping()) << "still for over two seconds";

    body->SetVelocity({0, 3, 0});
    Frames(5);
    EXPECT_FALSE(body->IsSleeping()) << "a velocity set by code wakes it";
    // 3 m/s for 0.1 s is 0.3 m, less about 0.05 m lost to gravity.
    EXPECT_GT(crate->bounds().min().y, 0.2f);

    body->Sleep();
    Frames(1);
    EXPECT_TRUE(body->IsSleeping());
    // Taken after a step that already ran asleep, so any later difference would mean that a
    // sleeping body still moves.
    const Vector3 held = body->position();
    Frames(10);
    EXPECT_EQ(body->position(), held) << "asleep in the air, until woken";
    body->WakeUp();
    Frames(10);
    EXPECT_LT(body->position().y, held.y);
}

TEST_F(Dynamics, ValuesThatAreNotNumbersAreRefusedAndChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    BoxCollider* crate = MakeBox("Crate", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
    auto* body = crate->gameObject()->AddComponent<Rigidbody>();
    // Listening starts before the first step, so the landing on the ground is the first entry,
    // which the last check of this test reads.
    ContactLog* log = Listen(crate);
    Frames(5);
    struct Case {
        const char* what;
        // Some rows act on the body and others on its collider, so each call gets both and uses
        // one.
        void (*call)(Rigidbody*, BoxCollider*, float);
    };
    const Case cases[] = {
        {"velocity",
         [](Rigidbody* b, BoxCollider*, float v) {
             b->SetVelocity({v, 0, 0});
         }},
        {"angular velocity",
         [](Rigidbody* b, BoxCollider*, float v) {
             b->SetAngularVelocity({0, v, 0});
         }},
        {"force",
         [](Rigidbody* b, BoxCollider*, float v) {
             b->AddForce({0, v, 0}, ForceMode::Impulse);
         }},
        {"torque",
         [](Rigidbody* b, BoxCollider*, float v) {
             b->AddTorque({v, 0, 0});
         }},
        {"position",
         [](Rigidbody* b, BoxCollider*, float v) {
             b->MovePosition({0, v, 0});
         }},
        {"explosion",
         [](Rigidbody* b, BoxCollider*, float v) {
             b->AddExplosionForce(v, {0, 0, 0}, 5);
         }},
        {"size",
         [](Rigidbody*, BoxCollider* c, float v) {
             c->SetSize({1, v, 1});
         }},
        {"centre",
         [](Rigidbody*, BoxCollider* c, float v) {
             c->SetCenter({v, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        // All rounds share one body and crate, so a bad value that slipped in would also upset the
        // rounds after it.
        for (float bad : {nan, inf, -inf}) {
            SCOPED_TRACE(::testing::Message() << c.what << " " << bad);
            // A fresh capture per round makes the count of one error belong to this call alone.
            LogCapture capture;
            c.call(body, crate, bad);
            EXPECT_EQ(capture.Texts(LogType::Error).size(), 1u);
            // The step gives a wrongly accepted value the chance to spread into the position
            // before it is checked.
            Frames(1);
            EXPECT_TRUE(std::isfinite(body->position().y));
            EXPECT_NEAR(crate->bounds().min().y, 0.0f, 5e-3f) << "still resting where it was";
            EXPECT_EQ(crate->size(), Vector3::one());
        }
    }
    // A transform moved to no place at all takes its collider out, without a crash, until it is back.
    crate->transform()->SetPosition({nan, 0.5f, 0});
    Frames(2);
    RaycastHit hit;
    // The ray falls through the crate's old place. With the crate there it would stop at y = 1;
    // without it, it goes on to the ground at y = 0.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit, 10.0f));
    EXPECT_EQ(hit.collider, ground) << "the lost crate is not hit";
    crate->transform()->SetPosition({0, 0.5f, 0});
    // Clears any speed left from the frames without a place, so the crate stays where it was put
    // back.
    body->SetVelocity(Vector3::zero());
    Frames(5);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit, 10.0f));
    EXPECT_EQ(hit.collider, crate);
    EXPECT_EQ(log->collisions.front(), "Ground");
}

}  // namespace
}  // namespace engine
