#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using testing::physics::BodyKind;
using testing::physics::ContactLog;
using testing::physics::GiveBody;
using testing::physics::Listen;
using Strings = std::vector<std::string>;

class TriggerOverlaps : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetFrameSeconds(0.02);  // one physics step per frame
    }
};

enum class Kind { Box, Sphere, Capsule };

// A collider by its size: a box's edges, or a sphere's or capsule's radius (a capsule's height and
// axis in the other two).
struct Shape {
    Kind kind;
    Vector3 size;
    Vector3 position;
    Vector3 euler;
};

Shape Box(Vector3 size, Vector3 position, Vector3 euler = {}) { return {Kind::Box, size, position, euler}; }
Shape Ball(float radius, Vector3 position) { return {Kind::Sphere, {radius, 0, 0}, position, {}}; }
Shape Pill(float radius, float height, int axis, Vector3 position, Vector3 euler = {}) {
    return {Kind::Capsule, {radius, height, static_cast<float>(axis)}, position, euler};
}

Collider* Make(const std::string& name, const Shape& shape, const Vector3& offset, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPositionAndRotation(shape.position + offset, Quaternion::Euler(shape.euler));
    switch (shape.kind) {
        case Kind::Box: {
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize(shape.size);
            return box;
        }
        case Kind::Sphere: {
            auto* ball = go->AddComponent<SphereCollider>();
            ball->SetRadius(shape.size.x);
            return ball;
        }
        case Kind::Capsule: {
            auto* pill = go->AddComponent<CapsuleCollider>();
            pill->SetRadius(shape.size.x);
            pill->SetHeight(shape.size.y);
            pill->SetDirection(static_cast<int>(shape.size.z));
            return pill;
        }
    }
    return nullptr;
}

// A trigger on a static object against a collider on a kinematic body, one step. The expected values
// are the exact geometry's. They are also what the library's contact points (within the trigger skin)
// said for the same poses, but for the rows marked "exact": the library found no point where only
// edges or corners meet, and it rounds a box's edges by its collision margin (4 cm) against a sphere
// or a capsule, so a ball reaching a few millimetres past an edge went unnoticed.
TEST_F(TriggerOverlaps, AgreeWithExactGeometryOnBoxesSpheresAndCapsules) {
    const Vector3 cube{1, 1, 1};
    struct Case {
        const char* what;
        Shape trigger;
        Shape other;
        bool meet;
    } cases[] = {
        {"boxes overlapping", Box(cube, {}), Box(cube, {0.9f, 0, 0}), true},
        {"boxes face to face", Box(cube, {}), Box(cube, {1.0f, 0.2f, 0}), true},
        {"boxes a hair apart", Box(cube, {}), Box(cube, {1.01f, 0.2f, 0}), false},
        {"boxes a twentieth of a millimetre apart", Box(cube, {}), Box(cube, {1.00005f, 0.2f, 0}), false},
        {"boxes edge to edge (exact)", Box(cube, {}), Box(cube, {1.0f, 1.0f, 0}), true},
        {"boxes edge into edge", Box(cube, {}), Box(cube, {0.99f, 0.99f, 0}), true},
        {"boxes edge to edge, apart", Box(cube, {}), Box(cube, {1.0f, 1.01f, 0}), false},
        {"boxes corner to corner (exact)", Box(cube, {}), Box(cube, {1.0f, 1.0f, 1.0f}), true},
        {"boxes corner into corner", Box(cube, {}), Box(cube, {0.99f, 0.99f, 0.99f}), true},
        {"box turned 45 about y, its edge in", Box(cube, {}), Box(cube, {1.2f, 0, 0}, {0, 45, 0}), true},
        {"box turned 45 about y, its edge out", Box(cube, {}), Box(cube, {1.22f, 0, 0}, {0, 45, 0}), false},
        {"both turned, edges crossing", Box(cube, {}, {0, 0, 45}), Box(cube, {1.40f, 0, 0}, {0, 45, 0}), true},
        {"both turned, edges apart", Box(cube, {}, {0, 0, 45}), Box(cube, {1.43f, 0, 0}, {0, 45, 0}), false},
        {"wall and a long thin box", Box({4, 2, 0.5f}, {}), Box({0.4f, 1.8f, 0.4f}, {1.9f, 0, 0.44f}), true},
        {"wall and a long thin box, apart", Box({4, 2, 0.5f}, {}), Box({0.4f, 1.8f, 0.4f}, {1.9f, 0, 0.46f}), false},
        {"sphere on a face", Box(cube, {}), Ball(0.5f, {0.99f, 0, 0}), true},
        {"sphere off a face", Box(cube, {}), Ball(0.5f, {1.01f, 0, 0}), false},
        {"sphere a twentieth of a millimetre off a face", Box(cube, {}), Ball(0.5f, {1.00005f, 0, 0}), false},
        {"sphere at a corner", Box(cube, {}), Ball(0.5f, {0.8f, 0.8f, 0.3f}), true},
        {"sphere past a corner", Box(cube, {}), Ball(0.5f, {0.86f, 0.86f, 0.3f}), false},
        {"sphere by a turned box's edge (exact)", Box(cube, {}, {0, 45, 0}), Ball(0.5f, {1.2f, 0, 0}), true},
        {"sphere into a turned box's edge", Box(cube, {}, {0, 45, 0}), Ball(0.5f, {1.18f, 0, 0}), true},
        {"sphere past a turned box", Box(cube, {}, {0, 45, 0}), Ball(0.5f, {1.22f, 0, 0}), false},
        {"spheres overlapping", Ball(0.5f, {}), Ball(0.5f, {0.99f, 0, 0}), true},
        {"spheres apart", Ball(0.5f, {}), Ball(0.5f, {0, 1.01f, 0}), false},
        {"capsule lying on a box", Box(cube, {}), Pill(0.25f, 2, 0, {0, 0.74f, 0}), true},
        {"capsule above a box", Box(cube, {}), Pill(0.25f, 2, 0, {0, 0.76f, 0}), false},
        {"capsule end on a face", Box(cube, {}), Pill(0.25f, 2, 1, {0, 1.49f, 0}), true},
        {"capsule end off a face", Box(cube, {}), Pill(0.25f, 2, 1, {0, 1.51f, 0}), false},
        {"tilted capsule by a face", Box(cube, {}), Pill(0.25f, 1.4f, 1, {0.96f, 0, 0}, {0, 0, 30}), true},
        {"tilted capsule off a face", Box(cube, {}), Pill(0.25f, 1.4f, 1, {0.99f, 0, 0}, {0, 0, 30}), false},
        {"capsule by a turned box's face", Box(cube, {}, {0, 45, 0}), Pill(0.25f, 2, 1, {0.5233f, 0, 0.5233f}), true},
        {"capsule past a turned box's face", Box(cube, {}, {0, 45, 0}), Pill(0.25f, 2, 1, {0.5374f, 0, 0.5374f}),
         false},
        {"capsules crossing", Pill(0.25f, 2, 0, {}), Pill(0.25f, 2, 2, {0.5f, 0.49f, 0}), true},
        {"capsules crossing apart", Pill(0.25f, 2, 0, {}), Pill(0.25f, 2, 2, {0.5f, 0.51f, 0}), false},
        {"capsule's side and a sphere", Ball(0.5f, {}), Pill(0.25f, 2, 1, {0.74f, 0, 0}), true},
        {"capsule's side off a sphere", Ball(0.5f, {}), Pill(0.25f, 2, 1, {0.76f, 0, 0}), false},
        {"capsule's cap on a sphere", Ball(0.5f, {}), Pill(0.25f, 2, 1, {0.3f, 1.4f, 0}), true},
        {"capsule's cap off a sphere", Ball(0.5f, {}), Pill(0.25f, 2, 1, {0.3f, 1.45f, 0}), false},
    };
    std::vector<ContactLog*> logs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Vector3 apart{20.0f * static_cast<float>(i % 6), 0, 20.0f * static_cast<float>(i / 6)};
        Collider* trigger = Make("Trigger", cases[i].trigger, apart);
        trigger->isTrigger = true;
        GiveBody(Make("Other", cases[i].other, apart), BodyKind::Kinematic);
        logs.push_back(Listen(trigger));
    }

    Step(0.02);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(logs[i]->triggers, cases[i].meet ? Strings{"Other"} : Strings{}) << cases[i].what;
}

// A body with several colliders: the trigger hears each part its shape meets, once, by the part's
// own object; a part that only the body's box reaches is not heard.
TEST_F(TriggerOverlaps, APartOfACompoundBodyIsHeardOnlyWhenItsOwnShapeMeets) {
    Collider* end = Make("End", Box({4, 0.2f, 1}, {0, 2, 0}), {});  // spans y 1.9 to 2.1
    end->isTrigger = true;
    GameObject* zombie = GameObject::Create("Zombie");
    Make("Torso", Box({0.6f, 1.4f, 0.4f}, {0, 1.0f, 0}), {}, zombie->transform());  // top at 1.7
    Make("Head", Ball(0.2f, {0, 1.75f, 0}), {}, zombie->transform());                 // top at 1.95
    Make("Arm", Pill(0.1f, 0.8f, 0, {1.0f, 1.5f, 0}, {0, 0, 45}), {}, zombie->transform());  // 1.81
    Make("Leg", Box({0.2f, 0.8f, 0.2f}, {0.2f, 0.1f, 0}), {}, zombie->transform());
    zombie->AddComponent<Rigidbody>()->isKinematic = true;
    ContactLog* endLog = Listen(end);

    Step(0.02);  // the head reaches the trigger; the arm's tilted end stops just below it
    EXPECT_EQ(endLog->triggers, Strings{"Head"});

    zombie->transform()->SetPosition({0, 0.3f, 0});  // now the arm and the torso too; the head stays in
    Step(0.02);
    EXPECT_EQ(endLog->triggers, (Strings{"Head", "Torso", "Arm"}));
}

}  // namespace
}  // namespace engine
