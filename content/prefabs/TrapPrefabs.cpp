#include "content/prefabs/TrapPrefabs.h"

#include <algorithm>
#include <vector>

#include "content/prefabs/Layers.h"
#include "content/prefabs/ModelParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/traps/Trap.h"
#include "game/traps/TrapData.h"

namespace content {

using engine::Color;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;
using parts::Box;
using parts::Solid;

namespace {

// A placed trap's origin ends inside the wall (z 0.55); its model starts at the wall's face and stands
// out towards the yard (-z).
constexpr float kOut = -0.27f;

const Color kSteel(0.62f, 0.64f, 0.68f);
const Color kDark(0.22f, 0.22f, 0.25f);
const Color kGoldTrim(1.0f, 0.78f, 0.2f);

Color ElementColor(const TrapData& type) {
    const std::string& element = type.elementSprite;
    if (element == "element_fire") return {1.0f, 0.42f, 0.1f};
    if (element == "element_ice") return {0.55f, 0.85f, 1.0f};
    if (element == "element_lightning") return {0.65f, 0.55f, 1.0f};
    if (element == "element_poison") return {0.45f, 0.9f, 0.25f};
    if (element == "element_blast") return {0.9f, 0.25f, 0.2f};
    return kSteel;
}

// The base plate over the footprint's cells (a tile is 0.5).
void Plate(Transform* model, const TrapData& type, const Color& color) {
    for (const engine::Vector2Int& cell : type.shape) {
        Box(model, "Plate", {cell.x * 0.5f, cell.y * 0.5f, kOut}, {0.46f, 0.46f, 0.06f}, color);
    }
}

// The kind's silhouette, one cell's worth, at a cell's centre.
void Figure(Transform* model, const TrapData& type, int grade, Vector3 at) {
    const Color tone = ElementColor(type);
    const float grow = 1.0f + 0.15f * static_cast<float>(grade);
    const std::string& kind = type.kind;
    if (kind == "MineTrap") {
        Solid(model, "Charge", PrimitiveType::Cylinder, at + Vector3(0, 0, -0.05f),
              Vector3(0.3f, 0.05f, 0.3f) * grow, kDark);
        Solid(model, "Fuse", PrimitiveType::Sphere, at + Vector3(0, 0, -0.14f), Vector3(0.1f, 0.1f, 0.1f),
              tone);
    } else if (kind == "FreezeTrap") {
        Solid(model, "Crystal", PrimitiveType::Cube, at + Vector3(0, 0, -0.25f),
              Vector3(0.16f, 0.16f, 0.36f) * grow, tone);
    } else if (kind == "TeslaTrap") {
        Solid(model, "Coil", PrimitiveType::Cylinder, at + Vector3(0, 0, -0.2f),
              Vector3(0.14f, 0.2f, 0.14f) * grow, kSteel);
        Solid(model, "Orb", PrimitiveType::Sphere, at + Vector3(0, 0, -0.45f),
              Vector3(0.16f, 0.16f, 0.16f) * grow, tone);
    } else if (kind == "FlamethrowerTrap") {
        Solid(model, "Nozzle", PrimitiveType::Cylinder, at + Vector3(0, 0, -0.2f),
              Vector3(0.14f, 0.18f, 0.14f) * grow, kDark);
        Solid(model, "Flame", PrimitiveType::Sphere, at + Vector3(0, 0, -0.4f),
              Vector3(0.12f, 0.12f, 0.12f) * grow, tone);
    } else if (kind == "SpringTrap") {
        for (int coil = 0; coil < 3; ++coil)
            Solid(model, "Coil", PrimitiveType::Cylinder, at + Vector3(0, 0, -0.08f - 0.08f * coil),
                  Vector3(0.3f, 0.02f, 0.3f), kSteel);
        Box(model, "Pad", at + Vector3(0, 0, -0.34f), Vector3(0.36f, 0.36f, 0.04f), tone);
    } else if (kind == "TrapWithTicks" || kind == "VapetubeTrap") {
        Solid(model, "Pool", PrimitiveType::Cylinder, at + Vector3(0, 0, -0.03f), Vector3(0.4f, 0.02f, 0.4f),
              tone);
        Solid(model, "Bubble", PrimitiveType::Sphere, at + Vector3(0.08f, 0.05f, -0.1f),
              Vector3(0.1f, 0.1f, 0.1f) * grow, tone);
    } else if (kind == "TrapNoAttack") {
        Solid(model, "Blade", PrimitiveType::Cylinder, at + Vector3(0, 0, -0.12f),
              Vector3(0.38f, 0.02f, 0.38f) * grow, kSteel);
        Solid(model, "Hub", PrimitiveType::Cylinder, at + Vector3(0, 0, -0.14f), Vector3(0.1f, 0.04f, 0.1f),
              tone);
    } else {
        // Spikes, nails and crushers: a row of points.
        for (int spike = 0; spike < 3 + grade; ++spike) {
            const float x = -0.15f + 0.3f * static_cast<float>(spike) / static_cast<float>(2 + grade);
            Box(model, "Spike", at + Vector3(x, 0, -0.12f), Vector3(0.05f, 0.05f, 0.2f) * grow, kSteel);
        }
    }
    // Stars of the grade as golden studs.
    for (int star = 0; star < grade; ++star)
        Box(model, "Star", at + Vector3(-0.15f + 0.1f * star, 0.18f, -0.06f), {0.06f, 0.06f, 0.04f},
            kGoldTrim);
}

}  // namespace

engine::Prefab TrapTemplate(const TrapData& type, int grade) {
    const TrapData* data = &type;
    return engine::Prefab(
        type.templates.empty() ? type.name : type.templates[static_cast<std::size_t>(grade)], [data, grade] {
            engine::GameObject* root = engine::GameObject::Create(data->name);
            root->layer = layers::kGrid;
            engine::GameObject* model = engine::GameObject::Create("Model", root->transform());
            Plate(model->transform(), *data, grade == 2 ? kGoldTrim : kDark);
            for (const engine::Vector2Int& cell : data->shape)
                Figure(model->transform(), *data, grade, {cell.x * 0.5f, cell.y * 0.5f, kOut - 0.03f});
            // The box covers the footprint, in front of the grid's surface.
            auto* box = root->AddComponent<engine::BoxCollider>();
            float maxX = 0, maxY = 0;
            for (const engine::Vector2Int& cell : data->shape)
                maxX = std::max(maxX, cell.x * 0.5f), maxY = std::max(maxY, cell.y * 0.5f);
            box->SetCenter({maxX / 2, maxY / 2, kOut - 0.2f});
            box->SetSize({maxX + 0.5f, maxY + 0.5f, 0.4f});
            box->isTrigger = true;
            auto* trap = root->AddComponent<GameAssets::Scripts::Traps::Trap>();
            trap->soundKey = "trap";
            return root;
        });
}

void AttachTrapTemplates(std::vector<TrapData>& types) {
    for (TrapData& type : types) {
        type.gradeTemplates.clear();
        for (int grade = 0; grade <= type.MaxGrade(); ++grade)
            type.gradeTemplates.push_back(TrapTemplate(type, grade));
    }
}

}  // namespace content
