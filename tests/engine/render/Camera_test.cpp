/*
 * Tests the camera's mapping between world, viewport and screen points, its rays, its matrices and
 * the choice of the main camera. The projection checks go there and back again, compare with a
 * fresh camera or with the matrices, or use positions whose pixel can be worked out by hand. In a
 * screen point x and y are pixels counted from the bottom left and z is the depth in world units,
 * which is what lets the point be turned back into a world position. Where a test sets no screen
 * size, the expected pixels rest on a 540 by 960 screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "tests/common/EngineTest.h"
#include "tests/common/VectorAsserts.h"

namespace engine {
namespace {

using testing::ExpectNear;

class Cameras : public testing::EngineTest {
protected:
    // Builds a camera object with the tag set, so that by default it is a candidate for
    // Camera::main(). When lookAt equals position there is no direction to look in, and the
    // rotation is left as created.
    Camera* MakeCamera(const Vector3& position, const Vector3& lookAt, const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->tag = tag;
        go->transform()->SetPosition(position);
        if (lookAt != position) go->transform()->LookAt(lookAt);
        return go->AddComponent<Camera>();
    }
};

struct Pose {
    Vector3 position;
    Vector3 lookAt;
};

// A plain pose and the yard's poses (menu, between days, fight).
const Pose kPoses[] = {
    {{0, 1, -8}, {0, 1, 0}},
    {{6, 4, -12}, {0, -1, -5}},
    {{0, -0.5f, -11.5f}, {0, -0.5f, 0}},
    {{0, 6, -13}, {0, 0.5f, -2}},
};
const float kFields[] = {30.0f, 50.0f, 60.0f, 90.0f};
// One portrait, one landscape and one square screen, so a swap of width and height or a wrong
// aspect shows up.
const Vector2Int kScreens[] = {{540, 960}, {1920, 1080}, {800, 800}};
// Visible from every pose above (all lie well in front of each camera).
const Vector3 kPoints[] = {{0, 0, 5}, {1.5f, -1, 4}, {-2, 3, 0}, {2.5f, 3.6f, 0.3f}, {0, -1.4f, -6}};

TEST_F(Cameras, WorldPointsRoundTripThroughScreenPointsAndRays) {
    for (const Vector2Int screen : kScreens) {
        driver.SetScreenSize(screen.x, screen.y);
        for (const Pose& pose : kPoses) {
            Camera* camera = MakeCamera(pose.position, pose.lookAt);
            for (const float fov : kFields) {
                camera->SetFieldOfView(fov);
                for (const Vector3& world : kPoints) {
                    SCOPED_TRACE("screen " + std::to_string(screen.x) + "x" + std::to_string(screen.y) + " fov " +
                                 std::to_string(fov) + " camera at " + pose.position.ToString() + " point " +
                                 world.ToString());
                    const Vector3 onScreen = camera->WorldToScreenPoint(world);
                    ASSERT_GT(onScreen.z, camera->nearClipPlane());
                    // The depth in z is what makes this call possible: a pixel alone stands for a
                    // whole line of world points.
                    ExpectNear(camera->ScreenToWorldPoint(onScreen), world, 2e-3f);

                    const Ray ray = camera->ScreenPointToRay(onScreen);
                    EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane(), 1e-4f);
                    // The direction has length 1, so this dot product is the distance from the
                    // ray's origin to the point nearest to world. GetPoint at that distance must
                    // land on world itself.
                    const float along = Vector3::Dot(world - ray.origin, ray.direction);
                    EXPECT_GT(along, 0.0f) << "the ray points away from the camera";
                    ExpectNear(ray.GetPoint(along), world, 2e-3f);
                    // The ray's origin projects back onto the same pixel.
                    const Vector3 originOnScreen = camera->WorldToScreenPoint(ray.origin);
                    EXPECT_NEAR(originOnScreen.x, onScreen.x, 0.05f);
                    EXPECT_NEAR(originOnScreen.y, onScreen.y, 0.05f);
                }
            }
            Object::DestroyImmediate(camera->gameObject());
        }
    }
}

TEST_F(Cameras, FieldOfViewIsVerticalAndAspectComesFromTheScreen) {
    driver.SetScreenSize(540, 960);
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    camera->SetFieldOfView(90.0f);  // half-height at depth d is exactly d
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);
    EXPECT_EQ(camera->pixelWidth(), 540);
    EXPECT_EQ(camera->pixelHeight(), 960);

    // With a half-height of 10 at depth 10, y = -5 is half-way from the centre to the bottom:
    // (-0.5 + 1) / 2 * 960 = 240. The half-width is 10 * 540 / 960 = 5.625.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f);
    ExpectNear(camera->WorldToScreenPoint({0, 10, 10}), {270, 960, 10}, 1e-2f);   // top edge
    ExpectNear(camera->WorldToScreenPoint({0, -5, 10}), {270, 240, 10}, 1e-2f);   // bottom-left origin
    ExpectNear(camera->WorldToScreenPoint({5.625f, 0, 10}), {540, 480, 10}, 1e-2f);  // right edge at d * aspect

    driver.SetScreenSize(1000, 500);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    ExpectNear(camera->WorldToScreenPoint({20, 10, 10}), {1000, 500, 10}, 1e-2f);

    camera->SetAspect(1.0f);  // a set aspect stops following the screen
    // With aspect 1 the half-width drops from 20 to 10, so x = 10 reaches the right edge although
    // the screen is still twice as wide as high.
    ExpectNear(camera->WorldToScreenPoint({10, 10, 10}), {1000, 500, 10}, 1e-2f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_F(Cameras, DepthIsTheDistanceAlongTheViewAxis) {
    // Looks along +Z from z = 3, so the point at z = 13 has depth 10, while its straight-line
    // distance is sqrt(9 + 16 + 100), about 11.2.
    Camera* camera = MakeCamera({1, 2, 3}, {1, 2, 4});
    // Off the axis: the depth ignores the sideways offset.
    EXPECT_NEAR(camera->WorldToScreenPoint({4, 6, 13}).z, 10.0f, 1e-4f);
    EXPECT_NEAR(camera->WorldToViewportPoint({-4, 0, 8}).z, 5.0f, 1e-4f);
    // Behind the camera the depth is negative.
    EXPECT_NEAR(camera->WorldToScreenPoint({1, 2, 1}).z, -2.0f, 1e-4f);

    // A turned camera measures along its own forward.
    camera->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // looks along +X
    EXPECT_NEAR(camera->WorldToScreenPoint({8, 5, 0}).z, 7.0f, 1e-4f);
    const Vector3 centre = camera->WorldToScreenPoint(Vector3{1, 2, 3} + camera->transform()->forward() * 25.0f);
    ExpectNear(centre, {270, 480, 25}, 1e-3f);
}

// The view matrix is kept between calls: every way the camera's world pose can change must show in
// the very next projection, exactly as a camera made fresh at the new pose projects.
TEST_F(Cameras, ProjectionsFollowEveryMoveOfTheCameraOrItsParent) {
    GameObject* rig = GameObject::Create("Rig");
    Camera* camera = MakeCamera({0, 1, -8}, {0, 1, 0});
    camera->transform()->SetParent(rig->transform());
    struct Move {
        const char* what;
        void (*apply)(Transform* camera, Transform* rig);
    };
    const Move moves[] = {
        {"camera moved", [](Transform* c, Transform*) { c->SetPosition({1, 2, -9}); }},
        {"camera turned", [](Transform* c, Transform*) { c->SetRotation(Quaternion::Euler(10, 20, 0)); }},
        {"rig moved", [](Transform*, Transform* r) { r->SetPosition({0, 3, 0}); }},
        {"rig turned", [](Transform*, Transform* r) { r->SetRotation(Quaternion::Euler(0, -35, 5)); }},
        {"camera unparented", [](Transform* c, Transform*) { c->SetParent(nullptr, false); }},
    };
    const Vector3 world{1.5f, -1, 4};
    camera->WorldToScreenPoint(world);  // fills whatever the camera keeps
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        // The moves add up: each one starts from the pose the previous one left.
        move.apply(camera->transform(), rig->transform());
        const Vector3 seen = camera->WorldToScreenPoint(world);
        GameObject* fresh = GameObject::Create("Fresh");
        const Transform* pose = camera->transform();
        fresh->transform()->SetPositionAndRotation(pose->position(), pose->rotation());
        const Vector3 expected = fresh->AddComponent<Camera>()->WorldToScreenPoint(world);
        // Compared exactly, with no tolerance, so even a slightly out-of-date matrix fails.
        EXPECT_EQ(seen.x, expected.x);
        EXPECT_EQ(seen.y, expected.y);
        EXPECT_EQ(seen.z, expected.z);
        Object::DestroyImmediate(fresh);
    }
}

TEST_F(Cameras, ViewportAndScreenPointsAgreeWithTheCameraRectangle) {
    driver.SetScreenSize(800, 600);
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    camera->SetRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));  // the right half of the screen
    // Half of 800 pixels. The aspect follows the camera's rectangle and not the whole screen, and
    // the centre of view sits at 400 + 400 / 2 = 600.
    EXPECT_EQ(camera->pixelWidth(), 400);
    EXPECT_FLOAT_EQ(camera->aspect(), 400.0f / 600.0f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {600, 300, 10}, 1e-3f);
    ExpectNear(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10}, 1e-5f);
    ExpectNear(camera->ViewportToScreenPoint({1, 1, 3}), {800, 600, 3}, 1e-3f);
    ExpectNear(camera->ScreenToViewportPoint({400, 0, 3}), {0, 0, 3}, 1e-5f);
    // Out-of-range rectangles are clamped to the screen.
    camera->SetRect(Rect(-1.0f, 0.5f, 3.0f, 2.0f));
    // The rectangle spans -1 to 2 across and 0.5 to 2.5 up. Cut to the range 0 to 1 it leaves the
    // full 800 pixels of width and the upper half, 300 pixels, of height.
    EXPECT_EQ(camera->pixelRect().x, 0.0f);
    EXPECT_EQ(camera->pixelWidth(), 800);
    EXPECT_EQ(camera->pixelHeight(), 300);
}

TEST_F(Cameras, RaysStartOnTheNearPlaneAndLookForward) {
    Camera* camera = MakeCamera({0, 6, -13}, {0, 0.5f, -2});
    camera->SetNearClipPlane(0.5f);
    const Ray centre = camera->ScreenPointToRay({270, 480, 123});  // the screen point's z plays no part
    ExpectNear(centre.origin, camera->transform()->position() + camera->transform()->forward() * 0.5f, 1e-4f);
    ExpectNear(centre.direction, camera->transform()->forward(), 1e-5f);

    const Ray corner = camera->ViewportPointToRay({0, 0, 0});
    // Forty units along the ray from the lower left corner must still project onto that corner, or
    // the ray leans the wrong way.
    EXPECT_NEAR(camera->WorldToViewportPoint(corner.GetPoint(40.0f)).x, 0.0f, 1e-4f);
    EXPECT_NEAR(camera->WorldToViewportPoint(corner.GetPoint(40.0f)).y, 0.0f, 1e-4f);
    EXPECT_NEAR(corner.direction.magnitude(), 1.0f, 1e-5f);
}

TEST_F(Cameras, OrthographicCamerasProjectWithoutPerspective) {
    driver.SetScreenSize(500, 1000);
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    camera->SetOrthographic(true);
    // The size is half the height. The aspect 500 / 1000 makes the half-width 2, so x = 2, y = 4
    // is the top right corner at each depth.
    camera->SetOrthographicSize(4.0f);  // 8 units high, 4 wide
    for (const float depth : {1.0f, 10.0f, 100.0f}) {
        ExpectNear(camera->WorldToScreenPoint({2, 4, depth - 10}), {500, 1000, depth}, 1e-2f);
        ExpectNear(camera->ScreenToWorldPoint({0, 0, depth}), {-2, -4, depth - 10}, 1e-4f);
    }
    // Pixel (125, 750) is a quarter across and three quarters up: x = (0.25 * 2 - 1) * 2 = -1 and
    // y = (0.75 * 2 - 1) * 4 = 2.
    const Ray ray = camera->ScreenPointToRay({125, 750, 0});
    ExpectNear(ray.origin, {-1, 2, -10 + camera->nearClipPlane()}, 1e-4f);
    ExpectNear(ray.direction, {0, 0, 1}, 1e-6f);
}

TEST_F(Cameras, ProjectionMatrixMatchesTheScreenMapping) {
    for (const bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera* camera = MakeCamera({6, 4, -12}, {0, -1, -5});
        camera->SetOrthographic(ortho);
        camera->SetFieldOfView(50.0f);
        const Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        for (const Vector3& world : kPoints) {
            const Vector4 clip = viewProjection * Vector4(world.x, world.y, world.z, 1.0f);
            const Vector3 viewport = camera->WorldToViewportPoint(world);
            // Division by w gives a range of -1 to 1, which is shifted and halved to the
            // viewport's 0 to 1.
            EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, viewport.x, 1e-4f);
            EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, viewport.y, 1e-4f);
        }
        // The clip planes land on the ends of the clip range.
        const Vector3 forward = camera->transform()->forward();
        const Vector3 nearPoint = camera->transform()->position() + forward * camera->nearClipPlane();
        const Vector3 farPoint = camera->transform()->position() + forward * camera->farClipPlane();
        // The depth range runs from -1 at the near plane to 1 at the far plane. In the perspective
        // case these values hold only after division by w.
        EXPECT_NEAR(viewProjection.MultiplyPoint(nearPoint).z, -1.0f, 1e-3f);
        EXPECT_NEAR(viewProjection.MultiplyPoint(farPoint).z, 1.0f, 1e-3f);
        ExpectNear(camera->cameraToWorldMatrix().MultiplyPoint3x4(
                       camera->worldToCameraMatrix().MultiplyPoint3x4({3, 2, 1})),
                   {3, 2, 1}, 1e-4f);
        Object::DestroyImmediate(camera->gameObject());
    }
}

TEST_F(Cameras, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 1});
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Both ways of switching off count: a disabled component and an inactive game object.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);

    Object::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    // Being listed differs from being eligible as main: second is still listed, in creation order,
    // although its object is inactive.
    ASSERT_EQ(Camera::allCameras().size(), 2u);
    EXPECT_EQ(Camera::allCameras()[0], untagged);
    EXPECT_EQ(Camera::allCameras()[1], second);
}

TEST_F(Cameras, BadSettingsAreRefusedWithAMessage) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    LogCapture log;
    camera->SetNearClipPlane(0.0f);
    camera->SetFarClipPlane(-5.0f);
    camera->SetFieldOfView(NAN);
    camera->SetAspect(-1.0f);
    camera->SetOrthographicSize(0.0f);
    EXPECT_EQ(log.Texts(LogType::Error).size(), 5u);
    // Refused values leave the former ones in place, here the defaults. The aspect also goes on
    // following the 540 by 960 screen.
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 1000.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);

    // At 180 degrees the half-angle is 90, whose tangent is not finite, so the upper limit has to
    // stay below that.
    camera->SetFieldOfView(400.0f);  // clamped, not refused
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 179.0f);
}

}  // namespace
}  // namespace engine
