/*
 * Builds small scenes and checks the world-space boxes that renderers report, where a renderer
 * takes its mesh from, and which renderers and lights the global lists hold. The bounds tests
 * change a transform and read the box again straight away, with no frame in between. The list test
 * does need a frame, because objects passed to Destroy are expected to be gone from the lists
 * after Frames(1).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/common/EngineTest.h"
#include "tests/common/VectorAsserts.h"

namespace engine {
namespace {

using testing::ExpectNear;

class MeshRenderers : public testing::EngineTest {};

TEST_F(MeshRenderers, BoundsFollowTheTransform) {
    // The yard's wall: a cube 8 wide, 5 high and 1 thick with its front face at z 0.3.
    GameObject* wall = CreatePrimitiveObject(PrimitiveType::Cube, "Wall");
    auto* renderer = wall->GetComponent<MeshRenderer>();
    wall->transform()->SetPosition({0, 1.1f, 0.8f});
    wall->transform()->SetLocalScale({8, 5, 1});
    // The box is position plus or minus half the scale, since the unit cube is centred on its
    // origin: y runs from 1.1 - 2.5 = -1.4 to 1.1 + 2.5 = 3.6.
    ExpectNear(renderer->bounds().min(), {-4, -1.4f, 0.3f});
    ExpectNear(renderer->bounds().max(), {4, 3.6f, 1.3f});
    ExpectNear(renderer->localBounds().size(), {1, 1, 1});

    // A parent's move and scale carry through.
    GameObject* yard = GameObject::Create("Yard");
    yard->transform()->SetPosition({10, 0, 0});
    yard->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    wall->transform()->SetParent(yard->transform(), false);
    // Passing false to SetParent kept the wall's local values, so the yard now halves and shifts
    // them: y is 1.1 x 0.5 = 0.55 and x is 0 x 0.5 + 10.
    ExpectNear(renderer->bounds().center, {10, 0.55f, 0.4f});
    ExpectNear(renderer->bounds().size(), {4, 2.5f, 0.5f});

    // Turned a quarter about Y, the box's width and depth swap.
    wall->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(renderer->bounds().size(), {0.5f, 2.5f, 4});
    // Turned an eighth, the box grows to hold the turned corners.
    yard->transform()->SetLocalScale({1, 1, 1});
    wall->transform()->SetLocalScale({1, 1, 1});
    wall->transform()->SetLocalRotation(Quaternion::Euler(0, 45, 0));
    ExpectNear(renderer->bounds().size(), {std::sqrt(2.0f), 1, std::sqrt(2.0f)});
}

TEST_F(MeshRenderers, TheMeshComesFromTheRendererOrItsFilter) {
    GameObject* go = GameObject::Create("Thing");
    auto* renderer = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->mesh(), nullptr);
    // With no mesh the box has no size but still sits at the object's position, so callers can
    // read bounds without checking for a mesh first.
    EXPECT_EQ(renderer->bounds().size(), Vector3::zero());
    go->transform()->SetPosition({1, 2, 3});
    EXPECT_EQ(renderer->bounds().center, Vector3(1, 2, 3));

    go->AddComponent<MeshFilter>()->mesh = Mesh::GetPrimitive(PrimitiveType::Plane);
    EXPECT_EQ(renderer->mesh()->name, "Plane");
    renderer->SetPrimitive(PrimitiveType::Sphere);  // its own mesh wins
    EXPECT_EQ(renderer->mesh()->name, "Sphere");
    ExpectNear(renderer->bounds().size(), {1, 1, 1});
}

TEST_F(MeshRenderers, DriversFindLiveRenderersAndLightsInCreationOrder) {
    GameObject* ground = CreatePrimitiveObject(PrimitiveType::Plane, "Ground");
    ground->GetComponent<MeshRenderer>()->isGroundLike = true;
    GameObject* box = CreatePrimitiveObject(PrimitiveType::Cube);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
    auto* light = sun->AddComponent<Light>();

    ASSERT_EQ(Renderer::allRenderers().size(), 2u);
    EXPECT_EQ(Renderer::allRenderers()[0], ground->GetComponent<MeshRenderer>());
    EXPECT_TRUE(Renderer::allRenderers()[0]->isGroundLike);
    EXPECT_EQ(box->name, "Cube");
    ASSERT_EQ(Light::allLights().size(), 1u);
    ExpectNear(light->direction(), sun->transform()->forward());
    EXPECT_LT(light->direction().y, 0.0f);  // pitched down: it shines onto the yard

    box->GetComponent<MeshRenderer>()->SetEnabled(false);
    // Disabling leaves the renderer in the list, so code that walks the list has to test
    // isActiveAndEnabled itself. Destroying takes it out, and the box then moves up to index 0.
    EXPECT_FALSE(Renderer::allRenderers()[1]->isActiveAndEnabled());
    Object::Destroy(ground);
    Object::Destroy(sun);
    Frames(1);
    ASSERT_EQ(Renderer::allRenderers().size(), 1u);
    EXPECT_EQ(Renderer::allRenderers()[0], box->GetComponent<MeshRenderer>());
    EXPECT_TRUE(Light::allLights().empty());
}

}  // namespace
}  // namespace engine
