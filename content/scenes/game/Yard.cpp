#include "content/scenes/game/Yard.h"

#include "content/prefabs/Layers.h"
#include "content/prefabs/ModelParts.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace content::game {

using namespace engine;
using parts::Box;

namespace {

const Color kGround(0.2f, 0.38f, 0.18f, 1.0f);
const Color kStone(0.58f, 0.58f, 0.6f, 1.0f);
const Color kStoneDark(0.46f, 0.46f, 0.5f, 1.0f);
const Color kHouse(0.62f, 0.42f, 0.26f, 1.0f);
const Color kRoof(0.72f, 0.2f, 0.16f, 1.0f);

void BuildGround() {
    MeshRenderer* ground = parts::Solid(nullptr, "Ground", PrimitiveType::Plane, {0.0f, -1.4f, -8.0f},
                                        {6.0f, 1.0f, 5.0f}, kGround);
    ground->isGroundLike = true;
    auto* collider = ground->gameObject()->AddComponent<BoxCollider>();
    // A thick slab under the plane, so nothing falls through between steps.
    collider->SetCenter({0.0f, -0.5f, 0.0f});
    collider->SetSize({10.0f, 1.0f, 10.0f});
    // A path of trodden earth where the zombies come from, so the approach reads as depth.
    parts::Solid(nullptr, "Path", PrimitiveType::Plane, {0.0f, -1.39f, -11.0f}, {0.5f, 1.0f, 2.0f},
                 Color(0.33f, 0.31f, 0.19f, 1.0f))
        ->isGroundLike = true;
}

void BuildWall() {
    MeshRenderer* wall = Box(nullptr, "Wall", {0.0f, 1.1f, 0.8f}, {8.0f, 5.0f, 1.0f}, kStone);
    wall->gameObject()->tag = "Wall";
    wall->gameObject()->AddComponent<BoxCollider>();
    // Courses of darker stone so the climb reads against the face.
    for (int row = 0; row < 5; ++row) {
        Box(wall->transform(), "Course", {0.0f, -0.4f + 0.2f * row, -0.56f}, {1.0f, 0.012f, 0.02f},
            kStoneDark);
    }
    Box(nullptr, "Battlements", {0.0f, 3.7f, 1.1f}, {8.0f, 0.2f, 0.4f}, kStoneDark);

    GameObject* end = GameObject::Create("End");
    end->tag = "End";
    end->transform()->SetPosition({0.0f, 4.0f, 0.15f});
    auto* trigger = end->AddComponent<BoxCollider>();
    trigger->SetSize({8.0f, 0.8f, 2.3f});
    trigger->isTrigger = true;

    // The grid's surface: card drags cast against it, zombies pass through it.
    GameObject* grid = GameObject::Create("GridSurface");
    grid->layer = layers::kGrid;
    grid->transform()->SetPosition({0.0f, 1.1f, 0.25f});
    auto* surface = grid->AddComponent<BoxCollider>();
    surface->SetSize({5.0f, 5.0f, 0.02f});
}

void BuildHouse() {
    MeshRenderer* house = Box(nullptr, "House", {0.0f, 1.6f, 4.3f}, {6.0f, 6.0f, 5.0f}, kHouse);
    Transform* h = house->transform();
    Box(h, "Door", {0.0f, -0.3f, -0.501f}, {0.16f, 0.4f, 0.01f}, Color(0.35f, 0.22f, 0.12f, 1.0f));
    Box(nullptr, "Roof", {0.0f, 5.2f, 4.3f}, {6.8f, 1.4f, 5.6f}, kRoof);
    Box(nullptr, "Roof Ridge", {0.0f, 6.1f, 4.3f}, {5.0f, 0.6f, 3.6f}, kRoof);
    Box(nullptr, "Chimney", {2.0f, 6.5f, 5.0f}, {0.6f, 1.2f, 0.6f}, Color(0.45f, 0.3f, 0.25f, 1.0f));
}

Transform* BuildHeroPost() {
    GameObject* hero = GameObject::Create("Hero Post");
    hero->transform()->SetPosition({0.0f, 3.7f, 0.9f});
    hero->transform()->SetEulerAngles({12.0f, 180.0f, 0.0f});
    Transform* t = hero->transform();
    Box(t, "Legs", {0.0f, 0.35f, 0.0f}, {0.4f, 0.7f, 0.3f}, Color(0.2f, 0.25f, 0.45f, 1.0f));
    Box(t, "Body", {0.0f, 0.95f, 0.0f}, {0.55f, 0.6f, 0.35f}, Color(0.85f, 0.55f, 0.15f, 1.0f));
    Box(t, "Head", {0.0f, 1.45f, 0.0f}, {0.36f, 0.36f, 0.36f}, Color(0.95f, 0.78f, 0.6f, 1.0f));
    Box(t, "Cap", {0.0f, 1.66f, 0.05f}, {0.4f, 0.1f, 0.46f}, Color(0.2f, 0.45f, 0.25f, 1.0f));
    Box(t, "Gun", {0.22f, 1.0f, 0.35f}, {0.12f, 0.12f, 0.6f}, Color(0.15f, 0.15f, 0.17f, 1.0f));
    parts::BlobShadow(t, 0.4f);
    GameObject* muzzle = GameObject::Create("Muzzle", t);
    muzzle->transform()->SetLocalPosition({0.22f, 1.0f, 0.7f});
    return muzzle->transform();
}

}  // namespace

Yard BuildYard() {
    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<Light>()->intensity = 1.0f;
    // From the upper left, over the viewer's shoulder.
    sun->transform()->SetEulerAngles({50.0f, 30.0f, 0.0f});

    // A light haze over the far end of the zombies' path, so the approach reads as depth; the wall,
    // the house and the near yard stay clear.
    Fog& fog = *RenderSettings::fog;
    fog.enabled = true;
    fog.direction = {0.0f, 0.0f, -1.0f};
    fog.startDistance = 10.0f;
    fog.endDistance = 22.0f;
    fog.maxDensity = 0.45f;

    BuildGround();
    BuildWall();
    BuildHouse();

    Yard yard;
    GameObject* spawn = GameObject::Create("Spawn Area");
    spawn->transform()->SetPosition({0.0f, -1.4f, -20.0f});
    yard.spawnPosition = spawn->transform();
    yard.muzzle = BuildHeroPost();
    yard.zombies = GameObject::Create("Zombies")->transform();
    return yard;
}

}  // namespace content::game
