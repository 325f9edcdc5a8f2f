/*
 * Exercises box colliders through the running engine: the world-space bounds they report, the
 * rigidbody they count as part of, and when trigger contacts are raised. The contact tests share
 * one path: build boxes, give them bodies, attach the listeners, advance the simulation, then
 * compare the names the listeners recorded. Set-up has to come before the stepping, since contacts
 * are reported from inside the steps. Table-driven tests reuse one scene for all their rows, so a
 * row destroys its objects before the next begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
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

class Colliders : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetFrameSeconds(0.02);  // one physics step per frame
    }
};

// The expected centre is the parent's transform applied to localPosition plus center. For the
// scaled parent, (1,1,0) + (0,1,0) = (1,2,0), times scale (2,3,1) is (2,6,0), plus the parent's
// (10,0,0) gives (12,6,0). The mirrored row shows that a negative scale flips the centre while the
// size stays positive.
TEST_F(Colliders, BoundsFollowPositionRotationAndScale) {
    struct Case {
        const char* what;
        Vector3 parentPosition;
        Vector3 parentEuler;
        Vector3 parentScale;
        Vector3 localPosition;
        Vector3 center;
        Vector3 size;
        Vector3 expectedCenter;
        Vector3 expectedSize;
    };
    const Case cases[] = {
        {"plain", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 1, 1}},
        {"offset centre",
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1},
         {0, -1.4f, -20},
         {0, 1, -0.2f},
         {1, 2, 1},
         {0, -0.4f, -20.2f},
         {1, 2, 1}},
        {"scaled parent",
         {10, 0, 0},
         {0, 0, 0},
         {2, 3, 1},
         {1, 1, 0},
         {0, 1, 0},
         {1, 1, 1},
         {12, 6, 0},
         {2, 3, 1}},
        {"mirrored",
         {0, 0, 0},
         {0, 0, 0},
         {-2, 1, 1},
         {0, 0, 0},
         {1, 0, 0},
         {1, 1, 1},
         {-2, 0, 0},
         {2, 1, 1}},
        {"turned parent: the box turns with it",
         {0, 0, 0},
         {0, 90, 0},
         {1, 1, 1},
         {0, 0, 2},
         {1, 0, 0},
         {4, 1, 1},
         {2, 0, -1},
         {1, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = GameObject::Create("Parent");
        parent->transform()->SetPosition(c.parentPosition);
        parent->transform()->SetEulerAngles(c.parentEuler);
        parent->transform()->SetLocalScale(c.parentScale);
        GameObject* child = GameObject::Create("Child", parent->transform());
        // The child keeps the default rotation and scale, so all turning and scaling comes from
        // the parent. With the parent turned 90 degrees about y, local z becomes world x and local
        // x becomes world -z: (1,0,2) lands at (2,0,-1), and the length of 4 along x shows up
        // along z.
        child->transform()->SetLocalPosition(c.localPosition);
        auto* box = child->AddComponent<BoxCollider>();
        box->SetCenter(c.center);
        box->SetSize(c.size);
        ExpectNear(box->bounds().center, c.expectedCenter, 1e-5f);
        ExpectNear(box->bounds().size(), c.expectedSize, 1e-5f);
        // Destroying the parent takes the child and its collider along.
        Object::DestroyImmediate(parent);
    }
}

TEST_F(Colliders, AttachedRigidbodyIsTheNearestOneUpTheChain) {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", middle->transform());
    auto* leafBox = leaf->AddComponent<BoxCollider>();
    auto* rootBox = root->AddComponent<BoxCollider>();
    // With no body anywhere up the chain the answer is null, which is what makes a collider
    // static.
    EXPECT_EQ(leafBox->attachedRigidbody(), nullptr);

    auto* rootBody = root->AddComponent<Rigidbody>();
    EXPECT_EQ(leafBox->attachedRigidbody(), rootBody);
    EXPECT_EQ(rootBox->attachedRigidbody(), rootBody);
    // A body added between the two takes over the leaf although the leaf's collider existed first;
    // the root's own collider looks only at itself and upwards, so it keeps the root body.
    auto* middleBody = middle->AddComponent<Rigidbody>();
    EXPECT_EQ(leafBox->attachedRigidbody(), middleBody);
    EXPECT_EQ(rootBox->attachedRigidbody(), rootBody);

    // The leaf has no body of its own, so once detached it falls back to null rather than keeping
    // the last answer.
    leaf->transform()->SetParent(nullptr);
    EXPECT_EQ(leafBox->attachedRigidbody(), nullptr);
}

TEST_F(Colliders, ATriggerCrossingIsReportedOnceOnBothSides) {
    BoxCollider* saw = MakeBox("Saw", {-1, 0, -0.5f}, {1, 1, 0.5f});
    saw->isTrigger = true;
    BoxCollider* zombie = MakeBox("Zombie", {-0.5f, 0, -3.5f}, {0.5f, 1, -2.5f});
    GiveBody(zombie, BodyKind::Dynamic);
    auto* walk = zombie->gameObject()->AddComponent<Walker>();
    walk->velocity = {0, 0, 2};
    ContactLog* sawLog = Listen(saw);
    ContactLog* zombieLog = Listen(zombie);

    // At 2 m/s the zombie's front goes from z = -2.5 to the saw's near face at -0.5 in 1 s, and
    // its back clears the far face at 0.5 after 2 s. The steps spent overlapping in between must
    // add no further reports.
    Step(3.0);  // from z = -3 to z = 3: in, through, out
    EXPECT_EQ(sawLog->triggers, Strings{"Zombie"});
    EXPECT_EQ(zombieLog->triggers, Strings{"Saw"});
    EXPECT_TRUE(zombieLog->collisions.empty()) << "a trigger does not stop or collide";
    EXPECT_GT(zombie->bounds().min().z, 0.5f);

    walk->velocity = {0, 0, -2};  // and back in again
    // The way back covers 3 m, from z = 3 to 0, so it ends inside the saw. Having left in between,
    // the pair counts as a new contact.
    Step(1.5);
    EXPECT_EQ(sawLog->triggers, (Strings{"Zombie", "Zombie"}));
}

// Two overlapping boxes: a trigger contact needs a trigger and at least one body, kinematic included.
TEST_F(Colliders, WhoTriggersDependsOnTheBodies) {
    struct Case {
        BodyKind a;
        bool aTrigger;
        BodyKind b;
        bool bTrigger;
        // The outcome expected on both sides, whichever of the two is the trigger.
        bool triggers;
    };
    const Case cases[] = {
        {BodyKind::Static, true, BodyKind::Static, false, false},
        {BodyKind::Static, true, BodyKind::Static, true, false},
        {BodyKind::Kinematic, false, BodyKind::Static, true, true},
        {BodyKind::Kinematic, true, BodyKind::Static, false, true},
        {BodyKind::Kinematic, true, BodyKind::Kinematic, false, true},
        {BodyKind::Dynamic, true, BodyKind::Static, true, true},
        {BodyKind::Dynamic, false, BodyKind::Kinematic, true, true},
        {BodyKind::Kinematic, false, BodyKind::Static, false, false},  // solids, neither dynamic
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "bodies " << static_cast<int>(c.a) << (c.aTrigger ? " trigger" : " solid") << " and "
                     << static_cast<int>(c.b) << (c.bTrigger ? " trigger" : " solid"));
        BoxCollider* a = MakeBox("A", {0, 0, 0}, {1, 1, 1});
        BoxCollider* b = MakeBox("B", {0.5f, 0.5f, 0.5f}, {2, 2, 2});
        a->isTrigger = c.aTrigger;
        b->isTrigger = c.bTrigger;
        GiveBody(a, c.a);
        GiveBody(b, c.b);
        ContactLog* logA = Listen(a);
        ContactLog* logB = Listen(b);
        // Three steps are 0.06 s, too short for a falling box to leave an overlap half a unit
        // deep.
        Frames(3);
        EXPECT_EQ(logA->triggers, c.triggers ? Strings{"B"} : Strings{});
        EXPECT_EQ(logB->triggers, c.triggers ? Strings{"A"} : Strings{});
        EXPECT_TRUE(logA->collisions.empty());
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
    }
}

// Flags are plain values that the step notices by looking. A kinematic box sits in a static sensor
// and nothing moves, so no moved transform makes the step look again: each flip still counts from
// the next step.
TEST_F(Colliders, AFlagFlippedWhileNothingMovesCountsFromTheNextStep) {
    struct Case {
        const char* name;
        // Arranges a state in which the overlapping pair reports nothing; flip then changes the
        // single flag under test. Both are plain function pointers, so the lambdas capture nothing
        // and receive the boxes as arguments.
        void (*set)(BoxCollider* box, BoxCollider* sensor);
        void (*flip)(BoxCollider* box, BoxCollider* sensor);
    };
    const Case cases[] = {
        {"sensor turned trigger", [](BoxCollider*, BoxCollider*) {},
         [](BoxCollider*, BoxCollider* sensor) { sensor->isTrigger = true; }},
        {"box's collider turned trigger", [](BoxCollider*, BoxCollider*) {},
         [](BoxCollider* box, BoxCollider*) { box->isTrigger = true; }},
        {"sensor's object activated",
         [](BoxCollider*, BoxCollider* sensor) {
             sensor->isTrigger = true;
             sensor->gameObject()->SetActive(false);
         },
         [](BoxCollider*, BoxCollider* sensor) { sensor->gameObject()->SetActive(true); }},
        {"sensor moved off an ignored layer",
         [](BoxCollider* box, BoxCollider* sensor) {
             // The sensor is already a trigger here, so the ignored pair 8 and 9 is all that holds
             // the contact back. Moving the sensor to layer 10 leaves that pair.
             sensor->isTrigger = true;
             box->gameObject()->layer = 8;
             sensor->gameObject()->layer = 9;
             Physics::IgnoreLayerCollision(8, 9);
         },
         [](BoxCollider*, BoxCollider* sensor) { sensor->gameObject()->layer = 10; }},
        {"box made dynamic", [](BoxCollider*, BoxCollider*) {},
         [](BoxCollider* box, BoxCollider*) { box->GetComponent<Rigidbody>()->isKinematic = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* box = MakeBox("Box", {0, 0, 0}, {1, 1, 1});
        GiveBody(box, BodyKind::Kinematic);
        BoxCollider* sensor = MakeBox("Sensor", {0.5f, 0.5f, 0.5f}, {2, 2, 2});
        ContactLog* log = Listen(box);
        c.set(box, sensor);
        Frames(3);
        EXPECT_TRUE(log->triggers.empty() && log->collisions.empty());

        c.flip(box, sensor);
        Frames(2);
        // Making the box dynamic yields a solid collision while the other rows yield a trigger
        // contact, so whichever list was filled is compared.
        const Strings heard = log->triggers.empty() ? log->collisions : log->triggers;
        EXPECT_EQ(heard, Strings{"Sensor"});
        // The layer matrix belongs to no object and outlives the boxes, so it is restored by hand.
        Physics::IgnoreLayerCollision(8, 9, false);
        Object::DestroyImmediate(box->gameObject());
        Object::DestroyImmediate(sensor->gameObject());
    }
}

// The zombie's climb: it walks into the wall, and on touching it turns its collider into a trigger,
// switches gravity off and climbs straight up until its trigger meets the one along the top.
class Climber : public Behaviour {
public:
    bool onWall = false;
    std::vector<std::string> reached;
    // Sets the whole velocity on each physics step, so the switch from walking to climbing takes
    // effect at the first step after onWall turns true.
    void FixedUpdate() override {
        GetComponent<Rigidbody>()->SetVelocity(onWall ? Vector3(0, 0.5f, 0) : Vector3(0, 0, 1.5f));
    }
    void OnCollisionEnter(const Collision& collision) override {
        // The ground it walks on raises a collision too, and must not start the climb.
        if (!collision.gameObject->CompareTag("Wall")) return;
        onWall = true;
        GetComponent<Rigidbody>()->useGravity = false;
        // As a trigger it is no longer stopped by solids, and later contacts arrive through
        // OnTriggerEnter instead.
        GetComponent<BoxCollider>()->isTrigger = true;
    }
    void OnTriggerEnter(Collider* other) override {
        // The wall and other colliders may be met as triggers as well; the tag keeps them out of
        // the list.
        if (other->CompareTag("End")) reached.push_back(other->name());
    }
};

TEST_F(Colliders, AZombieTurnedTriggerOnTheWallClimbsIntoTheEndTrigger) {
    MakeBox("Ground", {-20, -2.4f, -30}, {20, -1.4f, 10});
    MakeBox("Wall", {-4, -1.4f, 0.3f}, {4, 3.6f, 1.3f})->gameObject()->tag = "Wall";
    // Reaches out to z = -1, in front of the wall's face at 0.3, so it hangs over the path of a
    // box climbing outside the wall.
    BoxCollider* end = MakeBox("End", {-4, 3.6f, -1}, {4, 4.4f, 1.3f});
    end->isTrigger = true;
    end->gameObject()->tag = "End";
    GameObject* zombie = GameObject::Create("Zombie");
    zombie->transform()->SetPosition({0, -1.4f, -2});
    auto* box = zombie->AddComponent<BoxCollider>();
    // With a height of 2 this puts the box's bottom at the object's own y, -1.4, exactly on the
    // ground. Its front is at z = -2 - 0.2 + 0.5 = -1.7, 2 m short of the wall.
    box->SetCenter({0, 1, -0.2f});
    box->SetSize({1, 2, 1});
    zombie->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    auto* climber = zombie->AddComponent<Climber>();

    Step(2.0);  // about 1.3 s to the wall
    ASSERT_TRUE(climber->onWall);
    EXPECT_TRUE(climber->reached.empty());
    // One step at 1.5 m/s covers 0.03 m, hence the tolerance.
    EXPECT_NEAR(box->bounds().max().z, 0.3f, 0.03f) << "touching is seen within a step's walk of the face";
    Step(9.0);  // its top must rise from 0.6 to 3.6: 6 s at 0.5 m/s
    EXPECT_EQ(climber->reached, Strings{"End"});
    EXPECT_NEAR(box->bounds().max().z, 0.3f, 0.03f) << "climbed straight up the face";
}

}  // namespace
}  // namespace engine
