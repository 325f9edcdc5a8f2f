#include "engine/physics/Collision.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/common/EngineTest.h"
#include "tests/common/VectorAsserts.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using testing::physics::BodyKind;
using testing::physics::ContactLog;
using testing::physics::GiveBody;
using testing::physics::Listen;
using testing::physics::MakeBox;
using testing::physics::Walker;
using Strings = std::vector<std::string>;
using testing::ExpectNear;

// The yard in small: ground whose top is y = -1.4, a wall whose front face is z = 0.3, and a walker
// (a zombie-sized box standing on the ground) that heads for the wall every physics step.
class Collisions : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetFrameSeconds(0.02);  // one physics step per frame
        ground = MakeBox("Ground", {-20, -2.4f, -30}, {20, -1.4f, 10});
        wall = MakeBox("Wall", {-4, -1.4f, 0.3f}, {4, 3.6f, 1.3f});
        GameObject* go = GameObject::Create("Walker");
        go->transform()->SetPosition({0, -1.4f, -3});
        walker = go->AddComponent<BoxCollider>();
        walker->SetCenter({0, 1, -0.2f});
        walker->SetSize({1, 2, 1});
        body = go->AddComponent<Rigidbody>();
        body->constraints = RigidbodyConstraints::FreezeRotation;  // it walks upright, as zombies do
        PhysicMaterial feet;  // and its walk sets its speed: the ground must not brake it within a step
        feet.dynamicFriction = feet.staticFriction = 0.0f;
        feet.frictionCombine = PhysicMaterialCombine::Minimum;
        walker->SetMaterial(feet);
        drive = go->AddComponent<Walker>();
        drive->velocity = {0, 0, 1.3f};
        walkerLog = Listen(walker);
    }

    BoxCollider* ground = nullptr;
    BoxCollider* wall = nullptr;
    BoxCollider* walker = nullptr;
    Rigidbody* body = nullptr;
    Walker* drive = nullptr;
    ContactLog* walkerLog = nullptr;
};

TEST_F(Collisions, WalkingIntoTheWallRaisesOneEnterAndStopsAtTheFace) {
    ContactLog* wallLog = Listen(wall);
    Step(5.0);  // the face is 3 m away: reached after about 2.3 s, then pushed against for the rest

    EXPECT_EQ(walkerLog->collisions, (Strings{"Ground", "Wall"}));
    EXPECT_EQ(wallLog->collisions, Strings{"Walker"}) << "the static side hears it too";
    const Bounds box = walker->bounds();
    EXPECT_NEAR(box.max().z, 0.3f, 5e-3f) << "stopped at the face (the solver allows millimetres)";
    EXPECT_NEAR(box.min().y, -1.4f, 5e-3f) << "still standing on the ground";
    EXPECT_NEAR(body->velocity().z, 0.0f, 0.05f) << "the solver cancelled the speed into the wall";

    ASSERT_EQ(walkerLog->details.size(), 2u);
    const Collision& hit = walkerLog->details[1];
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.transform, wall->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-4f);  // the wall's face points back at the walker
    EXPECT_NEAR(hit.point.z, 0.3f, 0.03f) << "seen within a step's walk of the face";
    EXPECT_NEAR(hit.relativeVelocity.z, 1.3f, 1e-5f) << "the speed it came in with";
    ASSERT_EQ(wallLog->details.size(), 1u);
    EXPECT_EQ(wallLog->details[0].rigidbody, body);
    ExpectNear(wallLog->details[0].normal, {0, 0, 1}, 1e-4f);
    EXPECT_NEAR(wallLog->details[0].relativeVelocity.z, -1.3f, 1e-5f);
}

TEST_F(Collisions, AContactThatEndsAndStartsAgainIsReportedAgain) {
    drive->velocity = Vector3::zero();
    drive->SetEnabled(false);  // just standing, then lifted off the ground twice
    Step(1.0);
    EXPECT_EQ(walkerLog->collisions, Strings{"Ground"});
    for (int lift = 0; lift < 2; ++lift) {
        walker->transform()->SetPosition({0, 0, -3});  // 1.4 m up: it falls back in about 0.55 s
        Step(1.5);
    }
    EXPECT_EQ(walkerLog->collisions, (Strings{"Ground", "Ground", "Ground"}));
}

// Rounding leaves a pushed-out body a hair above or inside the surface; either way it stays in contact.
TEST_F(Collisions, BodiesRestingAtAnyHeightTouchTheGroundOnce) {
    Object::DestroyImmediate(walker->gameObject());
    const float tops[] = {-1.4f, 0.3f, 2.7f, 13.1f, -7.77f, 101.9f};
    const float sizes[] = {0.37f, 1.0f, 2.3f};
    std::vector<ContactLog*> logs;
    float x = 30.0f;
    for (float top : tops) {
        for (float size : sizes) {
            x += 5.3f;
            MakeBox("Floor", {x - 2, top - 1, -2}, {x + 2, top, 2});
            BoxCollider* box =
                MakeBox("Crate", {x - size / 2, top + 0.7f, -0.3f}, {x + size / 2, top + 0.7f + size, 0.3f});
            box->gameObject()->AddComponent<Rigidbody>();
            logs.push_back(Listen(box));
        }
    }
    Step(4.0);
    for (size_t i = 0; i < logs.size(); ++i)
        EXPECT_EQ(logs[i]->collisions, Strings{"Floor"}) << "crate " << i;
}

TEST_F(Collisions, TheLayerMatrixTurnsAPairOff) {
    drive->SetEnabled(false);  // let it fall freely
    walker->gameObject()->layer = 8;
    ground->gameObject()->layer = 9;
    Physics::IgnoreLayerCollision(8, 9);
    Step(0.5);
    EXPECT_TRUE(walkerLog->collisions.empty());
    EXPECT_LT(walker->bounds().min().y, -2.0f) << "it fell through the ground it ignores";

    Physics::IgnoreLayerCollision(9, 8, false);  // either order names the same pair
    walker->transform()->SetPosition({0, -1.4f, -3});
    body->SetVelocity(Vector3::zero());
    Step(0.2);
    EXPECT_EQ(walkerLog->collisions, Strings{"Ground"});
}

// A pair kept apart by the layer matrix while it lies still, overlapping, touches at the next step
// once the matrix or either side's layer lets it: none of them has to move for it.
TEST_F(Collisions, APairLetThroughTheLayerMatrixTouchesWithoutMoving) {
    struct Case {
        const char* name;
        void (*let)(BoxCollider* walker, BoxCollider* wall);
    };
    const Case cases[] = {
        {"matrix", [](BoxCollider*, BoxCollider*) { Physics::IgnoreLayerCollision(8, 9, false); }},
        {"body's layer", [](BoxCollider* w, BoxCollider*) { w->gameObject()->layer = 10; }},
        {"static's layer", [](BoxCollider*, BoxCollider* w) { w->gameObject()->layer = 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drive->SetEnabled(false);
        body->useGravity = false;  // still, with no speed: its box never moves
        walker->gameObject()->layer = 8;
        wall->gameObject()->layer = 9;
        Physics::IgnoreLayerCollision(8, 9);
        walker->transform()->SetPosition({0, 0.0f, 0.4f});  // inside the wall's front
        body->SetVelocity(Vector3::zero());
        walkerLog->collisions.clear();
        Step(0.1);
        EXPECT_TRUE(walkerLog->collisions.empty());

        c.let(walker, wall);
        Step(0.04);
        EXPECT_EQ(walkerLog->collisions, Strings{"Wall"});
    }
}

TEST_F(Collisions, DisabledCollidersAndInactiveObjectsTakeNoPart) {
    wall->SetEnabled(false);
    Step(3.0);
    EXPECT_GT(walker->bounds().max().z, 1.0f) << "walked into the disabled wall";
    EXPECT_EQ(walkerLog->collisions, Strings{"Ground"});

    wall->SetEnabled(true);  // now overlapping it: pushed out through the nearer face, and told once
    Step(0.1);
    EXPECT_EQ(walkerLog->collisions, (Strings{"Ground", "Wall"}));

    // Its walk set the velocity each step, so gravity never built up: let it fall freely now.
    drive->SetEnabled(false);
    ground->gameObject()->SetActive(false);
    const float before = walker->bounds().min().y;
    Step(0.5);
    EXPECT_LT(walker->bounds().min().y, before - 0.5f) << "nothing holds it up any more";
}

// Pairs overlapping from the start, gravity off: only a pair with a dynamic body collides, and only
// dynamic bodies are pushed apart by the solver (out of static and kinematic solids, or from each
// other).
TEST_F(Collisions, WhoCollidesDependsOnTheBodies) {
    enum class Push { None, OutOfB, Shared };
    struct Case {
        BodyKind a;
        BodyKind b;
        bool collides;
        Push push;
    };
    const Case cases[] = {
        {BodyKind::Static, BodyKind::Static, false, Push::None},
        {BodyKind::Kinematic, BodyKind::Static, false, Push::None},
        {BodyKind::Kinematic, BodyKind::Kinematic, false, Push::None},
        {BodyKind::Dynamic, BodyKind::Static, true, Push::OutOfB},
        {BodyKind::Dynamic, BodyKind::Kinematic, true, Push::OutOfB},
        {BodyKind::Dynamic, BodyKind::Dynamic, true, Push::Shared},
    };
    Object::DestroyImmediate(walker->gameObject());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "bodies " << static_cast<int>(c.a) << " and " << static_cast<int>(c.b));
        BoxCollider* a = MakeBox("A", {10, 5, 0}, {11, 6, 1});
        BoxCollider* b = MakeBox("B", {10.8f, 5, 0}, {12, 6, 1});  // 0.2 deep along x
        GiveBody(a, c.a);
        GiveBody(b, c.b);
        ContactLog* logA = Listen(a);
        ContactLog* logB = Listen(b);
        Step(0.5);
        EXPECT_EQ(logA->collisions, c.collides ? Strings{"B"} : Strings{});
        EXPECT_EQ(logB->collisions, c.collides ? Strings{"A"} : Strings{});
        const float aMax = a->bounds().max().x;
        const float bMin = b->bounds().min().x;
        switch (c.push) {
            case Push::None:
                EXPECT_NEAR(aMax, 11.0f, 1e-4f);
                break;
            case Push::OutOfB:
                EXPECT_NEAR(bMin, 10.8f, 1e-4f) << "B is not moved";
                EXPECT_LT(aMax, 10.81f) << "A is out of B, give or take the solver's centimetre";
                break;
            case Push::Shared:
                EXPECT_LT(aMax, 10.95f);
                EXPECT_GT(bMin, 10.85f);
                EXPECT_LT(aMax - bMin, 0.01f) << "apart";
                break;
        }
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(Collisions, AKinematicBodyPushesADynamicOneAside) {
    drive->SetEnabled(false);
    walker->SetMaterial(PhysicMaterial{});  // it stops where the push leaves it
    body->SetVelocity(Vector3::zero());
    BoxCollider* pusher = MakeBox("Pusher", {-3, -1.4f, -4}, {-1, 0.6f, -2});
    GiveBody(pusher, BodyKind::Kinematic);
    Step(0.2);
    for (int i = 0; i < 20; ++i) {  // moved by code 0.05 m a step towards +x
        pusher->transform()->SetPosition(pusher->transform()->position() + Vector3(0.05f, 0, 0));
        Step(0.02);
    }
    // Given the pusher's speed, it slides a few centimetres on before the ground's friction stops it.
    EXPECT_NEAR(walker->bounds().min().x, pusher->bounds().max().x, 0.06f) << "kept in front of its face";
    EXPECT_GE(walker->bounds().min().x, pusher->bounds().max().x - 0.01f) << "never inside it";
    EXPECT_EQ(walkerLog->collisions, (Strings{"Ground", "Pusher"}));
}

TEST_F(Collisions, ABodysCollisionsAreHeardOnItsObjectAndTriggersOnBothObjects) {
    // A body whose colliders sit on child objects: the solid one collides, the trigger one triggers.
    drive->SetEnabled(false);
    Object::DestroyImmediate(walker);
    BoxCollider* foot = MakeBox("Foot", {-0.5f, -1.4f, -3.5f}, {0.5f, -1.0f, -2.5f}, body->transform());
    BoxCollider* sensor = MakeBox("Sensor", {-0.5f, -1.0f, -3.5f}, {0.5f, 0.6f, -2.5f}, body->transform());
    sensor->isTrigger = true;
    BoxCollider* mine = MakeBox("Mine", {-1, -1.4f, -4}, {1, -1.2f, -2});
    mine->isTrigger = true;
    ContactLog* footLog = Listen(foot);
    ContactLog* sensorLog = Listen(sensor);
    ContactLog* mineLog = Listen(mine);
    Step(0.2);

    EXPECT_EQ(foot->attachedRigidbody(), body);
    EXPECT_EQ(walkerLog->collisions, Strings{"Ground"}) << "the body's object hears its collisions";
    EXPECT_TRUE(footLog->collisions.empty());
    // The mine touches the foot (a trigger pair too) but not the sensor above it.
    EXPECT_EQ(footLog->triggers, Strings{"Mine"});
    EXPECT_EQ(walkerLog->triggers, Strings{"Mine"});
    EXPECT_TRUE(sensorLog->triggers.empty());
    EXPECT_EQ(mineLog->triggers, Strings{"Foot"});
}

TEST_F(Collisions, AModelsPartsNeverCollideWithIt) {
    // The walker's limbs are kinematic bodies of their own inside its box (as a ragdoll is while alive).
    BoxCollider* leg = MakeBox("Leg", {-0.3f, -1.4f, -3.4f}, {0.3f, -0.4f, -3.0f}, walker->transform());
    GiveBody(leg, BodyKind::Kinematic);
    ContactLog* legLog = Listen(leg);
    Step(1.0);
    EXPECT_EQ(walkerLog->collisions, Strings{"Ground"});
    EXPECT_TRUE(legLog->collisions.empty());
    EXPECT_NEAR(walker->bounds().min().y, -1.4f, 1e-3f) << "not pushed about by its own leg";
    EXPECT_NEAR(walker->bounds().max().z, -2.7f + 1.3f, 2e-3f);
}

TEST_F(Collisions, CallbacksMayDestroyOrDisableWhatTheStepReported) {
    drive->SetEnabled(false);
    // Three triggers the walker stands in, all entered in the first step.
    BoxCollider* first = MakeBox("First", {-1, -1.4f, -4}, {1, 1, -2});
    BoxCollider* second = MakeBox("Second", {-1, -1.4f, -4}, {1, 1, -2});
    BoxCollider* third = MakeBox("Third", {-1, -1.4f, -4}, {1, 1, -2});
    for (BoxCollider* trigger : {first, second, third}) trigger->isTrigger = true;
    ContactLog* thirdLog = Listen(third);
    walkerLog->onTrigger = [&](Collider* other) {
        if (other == first) {
            Object::DestroyImmediate(second->gameObject());  // its pending report must be dropped
            third->SetEnabled(false);
        }
    };
    walkerLog->onCollision = [](const Collision&) { throw std::runtime_error("boom"); };
    LogCapture log;
    Step(0.04);  // the walker stands exactly on the ground: it meets it in the second step

    EXPECT_EQ(walkerLog->triggers, Strings{"First"});
    EXPECT_TRUE(thirdLog->triggers.empty());
    EXPECT_EQ(log.Count("Exception in OnCollisionEnter of 'Walker': boom"), 1);

    third->SetEnabled(true);  // touching again from the next step: a new contact
    Step(0.02);
    EXPECT_EQ(walkerLog->triggers, (Strings{"First", "Third"}));
    EXPECT_EQ(thirdLog->triggers, Strings{"Walker"});
}

// Bodies destroyed inside a callback lose their pending reports; a collider added there is seen by the
// next query and takes part from the next step.
TEST_F(Collisions, ACallbackMayDestroyBodiesAndAddColliders) {
    drive->SetEnabled(false);
    BoxCollider* a = MakeBox("A", {5, -1.4f, 0}, {6, -0.4f, 1});
    BoxCollider* b = MakeBox("B", {8, -1.4f, 0}, {9, -0.4f, 1});
    a->gameObject()->AddComponent<Rigidbody>();
    b->gameObject()->AddComponent<Rigidbody>();
    ContactLog* groundLog = Listen(ground);
    groundLog->onCollision = [&](const Collision& collision) {
        if (collision.gameObject->name != "A") return;
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
        MakeBox("Added", {-1, -1.4f, -4}, {1, 0, -2})->isTrigger = true;  // around the walker
    };
    Step(0.04);  // all three stand exactly on the ground: they meet it in the second step
    EXPECT_EQ(groundLog->collisions, (Strings{"Walker", "A"})) << "B's report was dropped with it";
    std::vector<Collider*> found;
    Physics::OverlapBox({0, -0.5f, -2.05f}, {0.1f, 0.1f, 0.04f}, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "Added");
    EXPECT_TRUE(walkerLog->triggers.empty());
    Step(0.02);
    EXPECT_EQ(walkerLog->triggers, Strings{"Added"});
}

TEST_F(Collisions, SimulateIsRefusedInsideACallback) {
    walkerLog->onCollision = [](const Collision&) { Physics::Simulate(0.02f); };
    LogCapture log;
    Step(0.1);
    EXPECT_EQ(log.Count("Physics.Simulate can't run inside a collision or trigger callback."), 1);
    EXPECT_EQ(walkerLog->collisions, Strings{"Ground"});
}

}  // namespace
}  // namespace engine
