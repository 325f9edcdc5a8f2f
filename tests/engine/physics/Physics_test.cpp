/*
 * Checks raycasts, box overlaps and the layer collision matrix against a small row of boxes with
 * known places. Each query is compared with exact names, distances and order, worked out by hand
 * from the boxes in the fixture. Changes made through transforms, sizes, enabling or activation
 * must show in the very next query, with no physics step between. The layer matrix is process-wide
 * and is cleared by Engine::ResetProcessState. Refused arguments are checked by both the result
 * and the logged errors.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using testing::physics::MakeBox;
using Strings = std::vector<std::string>;

// Keeps the order of the colliders, so comparing with a list of names checks the order as well.
Strings Names(const std::vector<Collider*>& colliders) {
    Strings names;
    for (const Collider* c : colliders) names.push_back(c->name());
    return names;
}

// A row of boxes along +z in front of the origin, each a different kind of target.
class PhysicsQueries : public testing::EngineTest {
protected:
    // The order of creation is part of the tests: overlap results come oldest first, so Far is
    // listed before Near although it stands further away. Adding or reordering boxes here changes
    // the expected lists.
    void SetUp() override {
        EngineTest::SetUp();
        far = MakeBox("Far", {-1, -1, 20}, {1, 1, 22});
        near = MakeBox("Near", {-1, -1, 10}, {1, 1, 12});
        trigger = MakeBox("Trigger", {-1, -1, 6}, {1, 1, 7});
        trigger->isTrigger = true;
        // A layer of its own lets a mask leave the trigger out by clearing bit 9.
        trigger->gameObject()->layer = 9;
        ignored = MakeBox("Ignored", {-1, -1, 3}, {1, 1, 4});
        // Layer 2 is "Ignore Raycast", which the default raycast mask leaves out and AllLayers
        // includes.
        ignored->gameObject()->layer = 2;
        // Rays from the origin start inside this box and must not report it.
        around = MakeBox("Around", {-1, -1, -1}, {1, 1, 1});  // holds the origin
        offside = MakeBox("Offside", {5, -1, 10}, {6, 1, 11});
    }

    BoxCollider* far = nullptr;
    BoxCollider* near = nullptr;
    BoxCollider* trigger = nullptr;
    BoxCollider* ignored = nullptr;
    BoxCollider* around = nullptr;
    BoxCollider* offside = nullptr;
};

TEST_F(PhysicsQueries, RaycastFindsTheNearestHitItIsAllowedToSee) {
    struct Case {
        const char* what;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        int mask;
        const char* expected;  // null: no hit
        float distance;
        Vector3 normal;
    };
    const float inf = Mathf::Infinity;
    const int all = Physics::AllLayers;
    const int dflt = Physics::DefaultRaycastLayers;
    const int noTrigger = dflt & ~(1 << 9);
    // Distances run from the origin to the face that is met. From z = 15 Far's front at 20 is 5
    // away, and looking back Near's rear face at 12 is 3 away with its normal along +z. A box that
    // holds the start is passed over: from z = 11 inside Near the answer is Far, 20 - 11 = 9. The
    // maximum distance is inclusive, as 6 reaches the trigger's face and 5.9 does not.
    const Case cases[] = {
        {"triggers hit, layer 2 skipped", {0, 0, 0}, {0, 0, 1}, inf, dflt, "Trigger", 6, {0, 0, -1}},
        {"every layer", {0, 0, 0}, {0, 0, 1}, inf, all, "Ignored", 3, {0, 0, -1}},
        {"masked out trigger", {0, 0, 0}, {0, 0, 1}, inf, noTrigger, "Near", 10, {0, 0, -1}},
        {"the default layer only", {0, 0, 0}, {0, 0, 1}, inf, 1 << 0, "Near", 10, {0, 0, -1}},
        {"short of the trigger", {0, 0, 0}, {0, 0, 1}, 5.9f, dflt, nullptr, 0, {}},
        {"just reaching its face", {0, 0, 0}, {0, 0, 1}, 6, dflt, "Trigger", 6, {0, 0, -1}},
        {"from between", {0, 0, 15}, {0, 0, 1}, inf, all, "Far", 5, {0, 0, -1}},
        {"backwards from between", {0, 0, 15}, {0, 0, -1}, inf, all, "Near", 3, {0, 0, 1}},
        {"starting inside Near", {0, 0, 11}, {0, 0, 1}, inf, all, "Far", 9, {0, 0, -1}},
        {"from the side, unnormalised", {10, 0, 10.5f}, {-3, 0, 0}, inf, all, "Offside", 4, {1, 0, 0}},
        {"from above", {0, 5, 11}, {0, -1, 0}, inf, all, "Near", 4, {0, 1, 0}},
        {"pointing away", {0, 0, 30}, {0, 0, 1}, inf, all, nullptr, 0, {}},
        {"no direction", {0, 0, 5}, {0, 0, 0}, inf, all, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
        // The form without a hit result must agree in each case, misses included.
        EXPECT_EQ(found, Physics::Raycast(Ray(c.origin, c.direction), c.maxDistance, c.mask));
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
        EXPECT_EQ(hit.normal, c.normal);
        // Distance is in metres whatever the length of the direction: (-3, 0, 0) becomes (-1, 0,
        // 0), and 10 - 4 = 6 is Offside's right face.
        const Vector3 point = c.origin + c.direction.normalized() * c.distance;
        EXPECT_NEAR((hit.point - point).magnitude(), 0.0f, 1e-5f);
    }
}

TEST_F(PhysicsQueries, RaycastSkipsDisabledAndInactiveCollidersAndNamesTheBody) {
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    // Targets are removed one by one from the front, first by disabling a collider and then by
    // deactivating a whole object, so the same ray reaches the next box each time.
    trigger->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, near);
    near->gameObject()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, far);
    // With no body above it, a hit falls back to the collider's own transform.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_EQ(hit.transform(), far->transform());

    // A part of a model: the hit names the body it belongs to and that body's transform.
    GameObject* model = GameObject::Create("Model");
    auto* body = model->AddComponent<Rigidbody>();
    // The front face at z = 15 lies before Far's at 20, and Trigger and Near are already out, so
    // the part is the nearest hit.
    BoxCollider* part = MakeBox("Part", {-1, -1, 15}, {1, 1, 16}, model->transform());
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, part);
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_EQ(hit.transform(), model->transform());
}

TEST_F(PhysicsQueries, RaycastAllListsHitsNearestFirst) {
    std::vector<RaycastHit> hits(3);                                // whatever it held is replaced
    BoxCollider* twin = MakeBox("Twin", {-1, -1, 10}, {1, 1, 12});  // same place as Near, but younger
    // The limit of 15 leaves out Far at 20, the default mask leaves out Ignored, and Around holds
    // the start of the ray.
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), hits, 15.0f), 3);
    Strings names;
    for (const RaycastHit& hit : hits) names.push_back(hit.collider->name());
    EXPECT_EQ(names, (Strings{"Trigger", "Near", "Twin"}));
    RaycastHit nearest;
    // With the trigger masked out, Near and Twin tie at distance 10, so only their age can decide.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), nearest, 15.0f,
                                 Physics::DefaultRaycastLayers & ~(1 << 9)));
    EXPECT_EQ(nearest.collider, near) << "on a tie the older collider wins";
    (void)twin;
}

TEST_F(PhysicsQueries, OverlapBoxListsTouchingCollidersOldestFirst) {
    struct Case {
        const char* what;
        Vector3 center;
        Vector3 halfExtents;
        int mask;
        Strings expected;
    };
    const int all = Physics::AllLayers;
    // The second vector holds half extents. Centre 13 with half depth 1 starts at z = 12, exactly
    // Near's rear face, and touching counts; with 0.99 it starts at 12.01 and misses. Beside the
    // row, 3 - 1.9 = 1.1 and 3 + 1.9 = 4.9 stay between the row's side at x = 1 and Offside at 5,
    // while a half width of 2 touches both.
    const Case cases[] = {
        {"everything along the row",
         {0, 0, 10},
         {10, 1, 12},
         all,
         {"Far", "Near", "Trigger", "Ignored", "Around", "Offside"}},
        {"the default layer only", {0, 0, 10}, {10, 1, 12}, 1 << 0, {"Far", "Near", "Around", "Offside"}},
        {"inside one box", {0, 0, 11}, {0.1f, 0.1f, 0.1f}, all, {"Near"}},
        {"touching a face counts", {0, 0, 13}, {0.5f, 0.5f, 1}, all, {"Near"}},
        {"a gap does not", {0, 0, 13}, {0.5f, 0.5f, 0.99f}, all, {}},
        {"between two", {0, 0, 5}, {0.1f, 0.1f, 1.5f}, all, {"Trigger", "Ignored"}},
        {"a point on an edge", {1, 1, 21}, {0, 0, 0}, all, {"Far"}},
        {"beside the row", {3, 0, 10}, {1.9f, 5, 5}, all, {}},
        {"reaching the side boxes", {3, 0, 10}, {2, 5, 5}, all, {"Near", "Trigger", "Offside"}},
    };
    std::vector<Collider*> results;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same vector serves all the cases, so each call must replace what the last one left,
        // also when nothing is found.
        EXPECT_EQ(Physics::OverlapBox(c.center, c.halfExtents, results, Quaternion::identity(), c.mask),
                  static_cast<int>(c.expected.size()));
        EXPECT_EQ(Names(results), c.expected);
        EXPECT_EQ(Names(Physics::OverlapBox(c.center, c.halfExtents, Quaternion::identity(), c.mask)),
                  c.expected)
            << "the convenience form";
    }
    // A turned box: a thin plank along x reaches the side box only when it is not turned a quarter.
    EXPECT_EQ(Names(Physics::OverlapBox({3, 0, 10.5f}, {2.5f, 0.1f, 0.1f})), (Strings{"Near", "Offside"}));
    // Unturned, the plank spans x 0.5 to 5.5 and meets both boxes. A quarter turn about y leaves
    // it only 2.9 to 3.1 wide in x, inside the gap from 1 to 5.
    EXPECT_EQ(Names(Physics::OverlapBox({3, 0, 10.5f}, {2.5f, 0.1f, 0.1f}, Quaternion::Euler(0, 90, 0))),
              Strings{})
        << "turned along z, it stays between the two";
    EXPECT_EQ(Names(Physics::OverlapBox({0, 1.8f, 11}, {1.2f, 0.1f, 0.1f})), Strings{}) << "flat, above Near";
    // Flat, the underside is at 1.7, above Near's top at 1. Tilted by 45 degrees, the low end of
    // its middle line drops 1.2 * 0.707 = 0.85, to about 0.95.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 1.8f, 11}, {1.2f, 0.1f, 0.1f}, Quaternion::Euler(0, 0, 45))),
              Strings{"Near"})
        << "tilted, its low end dips into the top face";
    near->SetEnabled(false);
    trigger->gameObject()->SetActive(false);
    // Without a mask the overlap still lists Ignored on layer 2, unlike a raycast with its default
    // mask.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 10}, {10, 1, 12})),
              (Strings{"Far", "Ignored", "Around", "Offside"}));
}

TEST_F(PhysicsQueries, QueriesSeeTransformsWhereTheyAreNow) {
    // No physics step runs in this test: every answer comes from where things are at the call.
    std::vector<Collider*> results;
    const Vector3 probe{0, 0, 50};
    const Vector3 half{0.5f, 0.5f, 0.5f};
    // The first query finds the place empty, so whatever appears there later was brought by a
    // change in this test.
    EXPECT_EQ(Physics::OverlapBox(probe, half, results), 0);

    far->transform()->SetPosition(probe);
    EXPECT_EQ(Names(Physics::OverlapBox(probe, half)), Strings{"Far"}) << "moved by code";

    GameObject* holder = GameObject::Create("Holder");
    // The holder is still at the origin, so Near keeps its place at z = 11, which then counts as
    // an offset from the holder.
    near->transform()->SetParent(holder->transform());
    holder->transform()->SetPosition({0, 0, 39});  // Near was at 11: now at 50
    EXPECT_EQ(Names(Physics::OverlapBox(probe, half)), (Strings{"Far", "Near"})) << "moved with its parent";

    far->SetSize({0.1f, 0.1f, 0.1f});
    // The centre is an offset from the object: Far's object stays at 50 but its small box is now
    // at 55, outside the probe's 49.5 to 50.5.
    far->SetCenter({0, 0, 5});
    EXPECT_EQ(Names(Physics::OverlapBox(probe, half)), Strings{"Near"}) << "reshaped";
    holder->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    EXPECT_TRUE(Physics::OverlapBox(probe, half).empty())
        << "shrunk with its parent (Near now sits at z = 40.1)";
    // Full scale puts Near back at 39 + 11 = 50 for the checks that follow.
    holder->transform()->SetLocalScale({1, 1, 1});

    near->gameObject()->SetActive(false);
    EXPECT_TRUE(Physics::OverlapBox(probe, half).empty());
    near->gameObject()->SetActive(true);
    RaycastHit hit;
    // Near spans z 49 to 51 again, so from 45 its face is 4 away; Far's small box at 55 lies
    // behind it.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 45}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, near) << "active again, where its parent put it";
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);

    // Only boxes whose own transforms changed are refilled: a move two levels up still counts.
    GameObject* grandparent = GameObject::Create("Grandparent");
    holder->transform()->SetParent(grandparent->transform());
    // Only the top transform is moved, yet Near has to go from 50 to 60, while Far is outside this
    // family and stays at 55.
    grandparent->transform()->SetPosition({0, 0, 10});
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 60}, half)), Strings{"Near"}) << "moved with its grandparent";
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 55}, {0.1f, 0.1f, 0.1f})), Strings{"Far"})
        << "left where it was";
}

TEST_F(PhysicsQueries, TheLayerMatrixIsSymmetricAndResets) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    Physics::IgnoreLayerCollision(8, 8);
    // The pair is set in one order, read in the other and then cleared in reverse, so both orders
    // have to mean the same entry. Layer 8 with itself is an entry of its own.
    Physics::IgnoreLayerCollision(3, 31);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 8));
    Physics::IgnoreLayerCollision(31, 3, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 31));

    Engine::ResetProcessState();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
}

TEST_F(PhysicsQueries, BadArgumentsAreRefusedWithAMessage) {
    LogCapture log;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), -1.0f));
    // A distance that is not a number gives no hit; the error list below holds one raycast
    // message, for the negative distance.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), std::numeric_limits<float>::quiet_NaN()));
    // The vector starts with an entry to show that a refused overlap still empties it. One
    // negative half extent is enough to refuse the box.
    std::vector<Collider*> results{near};
    EXPECT_EQ(Physics::OverlapBox({0, 0, 10}, {1, -1, 1}, results), 0);
    EXPECT_TRUE(results.empty());
    Physics::IgnoreLayerCollision(3, 32);
    // An invalid layer pair reads as not ignored, besides logging its error.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 0));
    Physics::Simulate(0.0f);
    // The whole list is compared, so an extra, missing or reordered error fails, as does any
    // change of wording.
    EXPECT_EQ(log.Texts(LogType::Error),
              (Strings{"Physics.Raycast: maxDistance must not be negative (-1.000000).",
                       "Physics.OverlapBox: half extents must not be negative (1.00, -1.00, 1.00).",
                       "Physics.IgnoreLayerCollision: layers must be 0..31, not 3 and 32.",
                       "Physics.GetIgnoreLayerCollision: layers must be 0..31, not -1 and 0.",
                       "Physics.Simulate: the step must be a positive number of seconds, not 0.000000."}));
}

}  // namespace
}  // namespace engine
