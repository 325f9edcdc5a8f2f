/*
 * Checks the conversions between screen points and points on a UI rectangle: on an overlay canvas
 * scaled to half size, with no camera at all, and through a camera. The point conversions hand
 * back their answer through the last argument, and their bool only tells whether the rectangle's
 * plane was met. A point outside the rectangle therefore still converts, and
 * RectangleContainsScreenPoint is the call that tests the bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/math/MathAsserts.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::Near;

Vector3 V3(Vector2 v) { return {v.x, v.y, 0}; }

class RectTransformUtilities : public testing::EngineTest {};

TEST_F(RectTransformUtilities, OverlayScreenPointsMapIntoScaledAndTurnedRectangles) {
    Canvas* canvas = testing::MakeCanvas();
    canvas->gameObject()->AddComponent<CanvasScaler>();  // 540 x 960: half the reference
    // The scale has to be in force before any point is converted, since one pixel then stands for
    // two canvas units.
    Canvas::ForceUpdateCanvases();
    RectTransform* box = testing::MakeRect(canvas->transform(), "Box", {100, 100, 200, 100});  // pixels 50..150, 50..100

    struct Case {
        Vector2 screen;
        Vector2 local;
        bool inside;
    };
    // Pixel (100, 75) is (50, 25) from the box's corner, which at half scale is local (100, 50).
    // The lower-left corner counts as inside, but x = 150 on the right edge does not.
    const Case cases[] = {
        {{100, 75}, {100, 50}, true}, {{50, 50}, {0, 0}, true}, {{150, 75}, {200, 50}, false}, {{40, 60}, {-20, 20}, false}};
    for (const Case& c : cases) {
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, c.screen, nullptr, local));
        EXPECT_TRUE(Near(V3(local), V3(c.local), 1e-3f)) << c.screen;
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(box, c.screen), c.inside) << c.screen;
    }

    // A quarter turn about the box's lower-left corner: its local +x now points up the screen.
    box->SetLocalEulerAngles({0, 0, 90});
    Vector2 local;
    // Pixel (40, 100) is (-10, 50) from the corner; turned back by 90 degrees that is (50, 10),
    // and divided by 0.5 it is (100, 20).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {40, 100}, nullptr, local));
    EXPECT_TRUE(Near(V3(local), {100, 20, 0}, 1e-3f));
    Vector3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(box, {40, 100}, nullptr, world));
    EXPECT_TRUE(Near(world, {40, 100, 0}, 1e-3f));
}

TEST_F(RectTransformUtilities, WithoutACameraWorldXYAreTheScreenPoint) {
    // The depth of 56 is simply dropped.
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, {12, 34, 56}), Vector2(12, 34));
    const Ray ray = RectTransformUtility::ScreenPointToRay(nullptr, {12, 34});
    EXPECT_TRUE(Near(ray.origin, {12, 34, 0}));
    EXPECT_TRUE(Near(ray.direction, {0, 0, 1}));
}

TEST_F(RectTransformUtilities, ThroughACameraPointsMeetTheRectangleOnItsPlane) {
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    eye->transform()->SetPosition({0, 0, -10});
    RectTransform* sign = testing::AddRect(GameObject::Create("Sign"));  // 100 x 100 at the origin
    sign->SetLocalScale({0.01f, 0.01f, 0.01f});                         // 1 x 1 world units

    // The camera sits at z = -10 facing +z, so the origin lands in the middle of the 540 x 960
    // screen.
    EXPECT_TRUE(Near(V3(RectTransformUtility::WorldToScreenPoint(camera, {0, 0, 0})), {270, 480, 0}, 1e-3f));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(sign, {270, 480}, camera, local));
    EXPECT_TRUE(Near(V3(local), {0, 0, 0}, 1e-3f));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(sign, {270, 480}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(sign, {400, 480}, camera));

    // The ray starts at z = -10 and runs towards +z, so it can't reach a plane at z = -20.
    sign->SetPosition({0, 0, -20});  // behind the camera
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(sign, {270, 480}, camera, local));
    // Back in view first, so that only the turn can make the next call fail: the ray now runs
    // parallel to the plane.
    sign->SetPosition({0, 0, 0});
    sign->SetLocalEulerAngles({0, 90, 0});  // edge-on
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(sign, {270, 480}, camera, local));
}

}  // namespace
}  // namespace engine
