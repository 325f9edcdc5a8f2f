#include "platform/sdl/WorldProjector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

class WorldProjectorTest : public testing::EngineTest {
protected:
    // A camera at the origin looking along +z, 60 degrees, over a 540 x 960 window.
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetScreenSize(540, 960);
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<Camera>();
        projector.Begin(*camera, 960);
    }

    // Every corner of every triangle lies inside the window.
    static void ExpectInsideWindow(const std::vector<WorldProjector::Triangle>& triangles) {
        for (const auto& t : triangles)
            for (const ScreenVertex& v : t.v) {
                // Within the clipping's guard of a pixel or two.
                EXPECT_GE(v.x, -1.5f);
                EXPECT_LE(v.x, 541.5f);
                EXPECT_GE(v.y, -2.5f);
                EXPECT_LE(v.y, 962.5f);
            }
    }

    Camera* camera = nullptr;
    WorldProjector projector;
};

// Clockwise seen from the camera (which looks along +z): faces the camera.
constexpr Vector3 kLeft{-1.0f, -1.0f, 5.0f};
constexpr Vector3 kTop{0.0f, 1.0f, 5.0f};
constexpr Vector3 kRight{1.0f, -1.0f, 5.0f};

TEST_F(WorldProjectorTest, ATriangleInViewProjectsWhereTheCameraPutsItsCorners) {
    ASSERT_EQ(projector.AddTriangle(kLeft, kTop, kRight, Color::red(), false), 1);
    const auto& triangles = projector.Finish();
    ASSERT_EQ(triangles.size(), 1u);
    const Vector3 expected[3] = {camera->WorldToScreenPoint(kLeft), camera->WorldToScreenPoint(kTop),
                                 camera->WorldToScreenPoint(kRight)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(triangles[0].v[i].x, expected[i].x, 0.01f);
        EXPECT_NEAR(triangles[0].v[i].y, 960.0f - expected[i].y, 0.01f);  // window rows go down
        EXPECT_EQ(triangles[0].v[i].color, Color32(255, 0, 0, 255));
    }
}

TEST_F(WorldProjectorTest, BackFacesAndFullyTransparentTrianglesAreSkipped) {
    EXPECT_EQ(projector.AddTriangle(kLeft, kRight, kTop, Color::red(), false), 0);
    EXPECT_EQ(projector.AddTriangle(kLeft, kTop, kRight, Color(1, 0, 0, 0), false), 0);
    EXPECT_TRUE(projector.Finish().empty());
}

TEST_F(WorldProjectorTest, ATriangleCrossingTheNearPlaneKeepsOnlyItsPartInFront) {
    // One corner behind the camera: without clipping it would fold through the view.
    const Vector3 behind{0.0f, -1.0f, -4.0f};
    const Vector3 a{-0.5f, -1.0f, 4.0f};
    const Vector3 b{0.5f, -1.0f, 4.0f};
    // Floor triangle seen from above is a back face from below; the camera is above y = -1.
    const int made = projector.AddTriangle(behind, a, b, Color::green(), false) +
                     projector.AddTriangle(behind, b, a, Color::green(), false);
    EXPECT_GE(made, 1);
    const auto& triangles = projector.Finish();
    ASSERT_FALSE(triangles.empty());
    ExpectInsideWindow(triangles);
}

TEST_F(WorldProjectorTest, ClippingCutsPolygonsAtTheViewAndNearPlanes) {
    struct Case {
        const char* name;
        std::vector<Vector4> polygon;
        size_t corners;  // after clipping
    };
    const std::vector<Case> cases = {
        {"inside", {{0, 0, 0, 1}, {0.5f, 0, 0, 1}, {0, 0.5f, 0, 1}}, 3},
        {"all behind the near plane", {{0, 0, -2, 1}, {0.5f, 0, -2, 1}, {0, 0.5f, -2, 1}}, 0},
        {"one corner far off to the right", {{0, 0, 0, 1}, {1000, 0, 0, 1}, {0, 0.5f, 0, 1}}, 4},
        {"far off on every side", {{-900, -900, 0, 1}, {0, 900, 0, 1}, {900, -900, 0, 1}}, 4},
        {"entirely off screen", {{5, 5, 0, 1}, {6, 5, 0, 1}, {5, 6, 0, 1}}, 0},
    };
    for (const Case& c : cases) {
        std::vector<Vector4> out;
        WorldProjector::ClipPolygon(c.polygon, out);
        EXPECT_EQ(out.size(), c.corners) << c.name;
        for (const Vector4& p : out) {
            EXPECT_LE(std::abs(p.x), p.w * 1.01f) << c.name;
            EXPECT_LE(std::abs(p.y), p.w * 1.01f) << c.name;
            EXPECT_GE(p.z, -p.w - 1e-4f) << c.name;
        }
    }
}

TEST_F(WorldProjectorTest, ATriangleFarOffScreenIsCutToTheWindow) {
    const Vector3 a{-500.0f, -1.0f, 5.0f};
    const Vector3 b{0.0f, 300.0f, 5.0f};
    const Vector3 c{500.0f, -1.0f, 5.0f};
    EXPECT_GE(projector.AddTriangle(a, b, c, Color::blue(), false), 1);
    ExpectInsideWindow(projector.Finish());
}

TEST_F(WorldProjectorTest, GroundIsPaintedFirstThenTheRestFarthestFirst) {
    const Vector3 near{0, 0, 3};
    const Vector3 far{0, 0, 9};
    auto add = [&](Vector3 at, Color color, bool ground) {
        // A small triangle, well inside the view, so clipping leaves it whole.
        const Vector3 centre(0, 0, 5);
        projector.AddTriangle(at + (kLeft - centre) * 0.2f, at + (kTop - centre) * 0.2f,
                              at + (kRight - centre) * 0.2f, color, ground);
    };
    add(near, Color::red(), false);
    add(far, Color::blue(), false);
    add(near, Color::green(), true);  // ground, even though it is near
    const auto& triangles = projector.Finish();
    ASSERT_EQ(triangles.size(), 3u);
    EXPECT_EQ(triangles[0].v[0].color, Color32(0, 255, 0, 255));
    EXPECT_EQ(triangles[1].v[0].color, Color32(0, 0, 255, 255));
    EXPECT_EQ(triangles[2].v[0].color, Color32(255, 0, 0, 255));
}

// A small thing just in front of the far half of a large slanted face (a zombie climbing the wall seen
// from above the yard) must be painted over it, although the face's mean depth is much nearer.
TEST_F(WorldProjectorTest, ASmallTriangleInFrontOfALargeFacesFarPartIsPaintedOverIt) {
    const Vector3 faceLeft{-3.0f, -1.0f, 4.0f};
    const Vector3 faceTop{0.0f, 3.0f, 16.0f};
    const Vector3 faceRight{3.0f, -1.0f, 4.0f};
    projector.AddTriangle(faceLeft, faceTop, faceRight, Color::blue(), false);
    // The face passes y = 2.5 at z = 14.5; this one stands a metre in front of it.
    const Vector3 at{0.0f, 2.5f, 13.5f};
    const Vector3 centre(0, 0, 5);
    projector.AddTriangle(at + (kLeft - centre) * 0.1f, at + (kTop - centre) * 0.1f, at + (kRight - centre) * 0.1f,
                          Color::red(), false);
    const Vector3 seen = camera->WorldToScreenPoint(at);
    const Vector2 point(seen.x, 960.0f - seen.y);
    auto contains = [&point](const WorldProjector::Triangle& t) {
        auto side = [&point](const ScreenVertex& p, const ScreenVertex& q) {
            return (q.x - p.x) * (point.y - p.y) - (q.y - p.y) * (point.x - p.x);
        };
        const float d0 = side(t.v[0], t.v[1]), d1 = side(t.v[1], t.v[2]), d2 = side(t.v[2], t.v[0]);
        return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
    };
    const WorldProjector::Triangle* top = nullptr;
    for (const auto& t : projector.Finish())
        if (contains(t)) top = &t;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->v[0].color, Color32(255, 0, 0, 255)) << "the face's far part was painted over the small one";
}

TEST_F(WorldProjectorTest, LightDarkensFacesTurnedAwayFromIt) {
    // The face looks at the camera: a light from behind it leaves it in shade.
    projector.SetDirectionalLight(Vector3(0, 0, -1), Color::white());
    projector.AddTriangle(kLeft, kTop, kRight, Color::white(), false);
    const Color32 unlit = projector.Finish()[0].v[0].color;
    projector.Begin(*camera, 960);
    projector.SetDirectionalLight(Vector3(0, 0, 1), Color::white());  // from behind the camera: full light
    projector.AddTriangle(kLeft, kTop, kRight, Color::white(), false);
    const Color32 lit = projector.Finish()[0].v[0].color;
    EXPECT_EQ(lit, Color32(255, 255, 255, 255));
    EXPECT_LT(unlit.r, 128);
    EXPECT_GT(unlit.r, 0);  // ambient light keeps shapes visible
}

TEST_F(WorldProjectorTest, TheFillBarShaderDrawsTheFilledPartAndTheRestInItsEmptyColour) {
    GameObject* go = CreatePrimitiveObject(PrimitiveType::Quad, "Bar");
    go->transform()->SetPosition({0, 0, 5});
    go->transform()->SetLocalScale({2, 1, 1});
    auto* renderer = go->GetComponent<MeshRenderer>();
    renderer->material()->shader = WorldProjector::kFillBarShader;
    renderer->material()->SetColor(Color::red());
    renderer->material()->SetColor("_EmptyColor", Color::black());
    MaterialPropertyBlock block;
    block.SetFloat("_Fill", 0.25f);
    renderer->SetPropertyBlock(block);

    ASSERT_GT(projector.AddRenderer(*renderer), 0);
    const float cut = camera->WorldToScreenPoint({-1.0f + 0.25f * 2.0f, 0, 5}).x;
    int red = 0;
    int black = 0;
    for (const auto& t : projector.Finish())
        for (const ScreenVertex& v : t.v) {
            if (v.color == Color32(255, 0, 0, 255)) {
                ++red;
                EXPECT_LE(v.x, cut + 0.01f);
            } else {
                ++black;
                EXPECT_GE(v.x, cut - 0.01f);
            }
        }
    EXPECT_GT(red, 0);
    EXPECT_GT(black, 0);
}

TEST_F(WorldProjectorTest, FogMixesCornersTowardsItsColourAlongItsDirectionUpToItsDensity) {
    Fog fog;
    fog.enabled = true;
    fog.direction = {0, 0, 2};  // any length: only the way counts
    fog.startDistance = 6.0f;
    fog.endDistance = 16.0f;
    fog.maxDensity = 0.6f;
    projector.SetFog(fog, Color::blue());
    // The same white triangle pushed away along the view: clear before the start, then ever bluer,
    // never past the density.
    const struct {
        float z;
        uint8_t red;
    } cases[] = {{5.0f, 255}, {11.0f, 178}, {16.0f, 102}, {40.0f, 102}};
    for (const auto& c : cases) {
        projector.Begin(*camera, 960);
        const Vector3 shift(0, 0, c.z - 5.0f);
        ASSERT_EQ(projector.AddTriangle(kLeft + shift, kTop + shift, kRight + shift, Color::white(), false),
                  1);
        for (const ScreenVertex& v : projector.Finish()[0].v) {
            EXPECT_NEAR(v.color.r, c.red, 1) << "at z " << c.z;
            EXPECT_EQ(v.color.b, 255);
            EXPECT_EQ(v.color.a, 255) << "the haze never makes a face see-through";
        }
    }

    // One long triangle gets its haze per corner, the far corner bluer than the near ones.
    projector.Begin(*camera, 960);
    projector.AddTriangle({-1, -1, 5}, {0, -1, 30}, {1, -1, 5}, Color::white(), true);
    const auto& long_ = projector.Finish();
    ASSERT_FALSE(long_.empty());
    uint8_t nearest = 0;
    uint8_t farthest = 255;
    for (const auto& t : long_)
        for (const ScreenVertex& v : t.v) {
            nearest = std::max(nearest, v.color.r);
            farthest = std::min(farthest, v.color.r);
        }
    EXPECT_EQ(nearest, 255);
    EXPECT_LT(farthest, 200);

    projector.ClearFog();
    projector.Begin(*camera, 960);
    projector.AddTriangle(kLeft + Vector3(0, 0, 20), kTop + Vector3(0, 0, 20), kRight + Vector3(0, 0, 20),
                          Color::white(), false);
    EXPECT_EQ(projector.Finish()[0].v[0].color, Color32(255, 255, 255, 255));
}

TEST_F(WorldProjectorTest, ARenderersTintPropertyMixesItsLitColourAndLeavesOthersAlone) {
    GameObject* tinted = CreatePrimitiveObject(PrimitiveType::Quad, "Tinted");
    tinted->transform()->SetPosition({-1, 0, 5});
    tinted->GetComponent<MeshRenderer>()->material()->SetColor(Color::red());
    GameObject* plain = CreatePrimitiveObject(PrimitiveType::Quad, "Plain");
    plain->transform()->SetPosition({1, 0, 6});
    // The two share one material: the tint lives in the renderer's own block.
    plain->GetComponent<MeshRenderer>()->SetSharedMaterial(
        tinted->GetComponent<MeshRenderer>()->sharedMaterial());
    MaterialPropertyBlock block;
    block.SetColor(WorldProjector::kTintProperty, Color(1, 1, 1, 0.5f));
    tinted->GetComponent<MeshRenderer>()->SetPropertyBlock(block);

    projector.AddRenderer(*tinted->GetComponent<MeshRenderer>());
    projector.AddRenderer(*plain->GetComponent<MeshRenderer>());
    const auto& triangles = projector.Finish();
    ASSERT_FALSE(triangles.empty());
    for (const auto& t : triangles) {
        const bool left = t.v[0].x < 270.0f;
        EXPECT_EQ(t.v[0].color, left ? Color32(255, 128, 128, 255) : Color32(255, 0, 0, 255));
    }
}

}  // namespace
}  // namespace engine
