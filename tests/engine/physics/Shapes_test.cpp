// Spheres, capsules and turned boxes, as the queries see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/common/EngineTest.h"
#include "tests/common/VectorAsserts.h"

namespace engine {
namespace {

using testing::ExpectNear;
using Strings = std::vector<std::string>;

// Sets up one sphere, one capsule and one turned box in a row at z = 10, spaced so that a query
// can meet one without its neighbours. The tests run no frames, so the queries must see the poses
// as they were just set.
class Shapes : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({0, 0, 10});
        ball->transform()->SetLocalScale({1, 3, 1});  // the radius follows the largest axis
        // The scale of 3 along y makes the world radius 0.5 * 3 = 1.5 in every direction; the ball
        // stays round and is not stretched.
        ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
        GameObject* pill = GameObject::Create("Pill");
        pill->transform()->SetPosition({5, 0, 10});
        pill->transform()->SetEulerAngles({0, 0, 90});  // lying along x
        auto* capsule = pill->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.5f);
        // The height includes both rounded ends: the pill spans x = 3 to 7, with its straight part
        // from 3.5 to 6.5.
        capsule->SetHeight(4);
        GameObject* crate = GameObject::Create("Crate");
        crate->transform()->SetPosition({-5, 0, 10});
        crate->transform()->SetEulerAngles({0, 45, 0});
        crate->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    }
};

TEST_F(Shapes, RaysMeetEachShapeOnItsSurface) {
    struct Case {
        const char* what;
        Vector3 origin;
        Vector3 direction;
        const char* expected;
        float distance;
        Vector3 normal;
    };
    const float d = 1.41421356f;  // the turned crate's corner reaches this far along x and z
    // A null name means the ray must miss. Directions have length 1, so distances are plain
    // differences: the ball's front is at 10 - 1.5 = 8.5, the pill's end at 10 - 7 = 3. A ray that
    // starts inside the ball does not report it.
    const Case cases[] = {
        {"the ball's front", {0, 0, 0}, {0, 0, 1}, "Ball", 8.5f, {0, 0, -1}},
        {"the ball's top", {0, 5, 10}, {0, -1, 0}, "Ball", 3.5f, {0, 1, 0}},
        {"the pill's side", {5.9f, 0, 0}, {0, 0, 1}, "Pill", 9.5f, {0, 0, -1}},
        {"the pill's rounded end", {10, 0, 10}, {-1, 0, 0}, "Pill", 3.0f, {1, 0, 0}},
        {"past the pill's end", {7.6f, 0, 0}, {0, 0, 1}, nullptr, 0, {}},
        {"the crate's front corner", {-5, 0, 0}, {0, 0, 1}, "Crate", 10 - d, {-0.7071f, 0, -0.7071f}},
        {"inside the ball", {0, 0, 10}, {0, 0, 1}, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit);
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        // Stops the test here on a miss, because the next line reads through hit.collider.
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // A corner's normal is one of its two faces'.
        if (std::string(c.expected) != "Crate") ExpectNear(hit.normal, c.normal, 1e-4f);
    }
}

TEST_F(Shapes, OverlapsTouchTheRoundAndTurnedShapes) {
    struct Case {
        const char* what;
        Vector3 center;
        Vector3 halfExtents;
        Strings expected;
    };
    // Touching counts: the first box ends at y = -1.5, just where the ball begins. Two empty cases
    // lie within a shape's axis-aligned bounds but outside the shape. By the pill's end, the
    // nearest corner is about 0.67 from the cap's centre, beyond the radius of 0.5. By the crate,
    // the nearest corner is 0.8 + 0.8 = 1.6 away along x and z together, more than the 1.414 that
    // the turned face allows.
    const Case cases[] = {
        {"under the ball", {0, -1.6f, 10}, {0.2f, 0.1f, 0.2f}, {"Ball"}},
        {"just below the ball", {0, -1.8f, 10}, {0.2f, 0.1f, 0.2f}, {}},
        {"beside the pill's middle", {5, 0, 10.65f}, {0.2f, 0.2f, 0.2f}, {"Pill"}},
        {"by the pill's rounded end, off its axis", {6.9f, 0.45f, 10.45f}, {0.05f, 0.05f, 0.05f}, {}},
        {"in the crate's axis-aligned corner that it does not fill",
         {-4.1f, 0, 9.1f},
         {0.1f, 0.1f, 0.1f},
         {}},
        {"at the crate's turned corner", {-5, 0, 8.7f}, {0.1f, 0.1f, 0.1f}, {"Crate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Collider*> found;
        Physics::OverlapBox(c.center, c.halfExtents, found);
        Strings names;
        for (Collider* collider : found) names.push_back(collider->name());
        // Compares the whole list, so an extra neighbour or a collider listed twice fails as well
        // as a missing one.
        EXPECT_EQ(names, c.expected);
    }
    std::vector<Collider*> found;
    // The radius of 0.9 lies between the two gaps, 2.5 - 1.5 = 1 to the ball and 3 - 2.5 = 0.5 to
    // the pill, so just one of them is in reach.
    EXPECT_EQ(Physics::OverlapSphere({2.5f, 0, 10}, 0.9f, found), 1)
        << "the ball is 1 m away, the pill 0.5 m";
    EXPECT_EQ(found[0]->name(), "Pill");
}

}  // namespace
}  // namespace engine
