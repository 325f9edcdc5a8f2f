#include "content/prefabs/TrapPrefabs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/prefabs/Layers.h"
#include "content/prefabs/ModelParts.h"
#include "content/prefabs/TrapEffects.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "game/traps/FlamethrowerTrap.h"
#include "game/traps/FreezeTrap.h"
#include "game/traps/MineTrap.h"
#include "game/traps/SawHolder.h"
#include "game/traps/SpringTrap.h"
#include "game/traps/TeslaTrap.h"
#include "game/traps/Trap.h"
#include "game/traps/TrapAttackOnCollide.h"
#include "game/traps/TrapData.h"
#include "game/traps/TrapNoAttack.h"
#include "game/traps/TrapWithTicks.h"
#include "game/traps/VapetubeTrap.h"

namespace content {

using engine::Color;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;
using GameAssets::Scripts::Traps::SawHolder;
using GameAssets::Scripts::Traps::TrapAttackOnCollide;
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

// A disc facing the yard: a cylinder turned so that its round face looks at the cameras, which see
// the wall face-on (a flat cylinder left upright shows them only its edge, a thin line).
engine::MeshRenderer* Disc(Transform* model, const char* name, Vector3 at, float diameter, float depth,
                           const Color& color) {
    engine::MeshRenderer* disc =
        Solid(model, name, PrimitiveType::Cylinder, at, Vector3(diameter, depth, diameter), color);
    disc->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    return disc;
}

// The kind's silhouette, one cell's worth, at a cell's centre. Seen face-on from the yard each kind
// covers most of its 0.5 cell (the plate alone is dark and thin), and grows with the grade.
void Figure(Transform* model, const TrapData& type, int grade, Vector3 at) {
    const Color tone = ElementColor(type);
    const float grow = 1.0f + 0.1f * static_cast<float>(grade);
    const std::string& kind = type.kind;
    if (kind == "MineTrap") {
        Disc(model, "Charge", at + Vector3(0, 0, -0.06f), 0.4f * grow, 0.08f, kDark);
        Disc(model, "Band", at + Vector3(0, 0, -0.11f), 0.26f * grow, 0.04f, tone);
        Solid(model, "Fuse", PrimitiveType::Sphere, at + Vector3(0, 0, -0.16f), Vector3(0.12f, 0.12f, 0.12f),
              tone);
    } else if (kind == "FreezeTrap") {
        Solid(model, "Crystal", PrimitiveType::Cube, at + Vector3(0, 0, -0.22f),
              Vector3(0.28f, 0.28f, 0.36f) * grow, tone)
            ->transform()
            ->SetLocalRotation(engine::Quaternion::Euler(0, 0, 45));
    } else if (kind == "TeslaTrap") {
        Disc(model, "Base", at + Vector3(0, 0, -0.05f), 0.4f * grow, 0.06f, kDark);
        Solid(model, "Coil", PrimitiveType::Cylinder, at + Vector3(0, -0.02f, -0.2f),
              Vector3(0.2f, 0.18f, 0.2f) * grow, kSteel);
        Solid(model, "Orb", PrimitiveType::Sphere, at + Vector3(0, 0.1f, -0.3f),
              Vector3(0.24f, 0.24f, 0.24f) * grow, tone);
    } else if (kind == "FlamethrowerTrap") {
        Disc(model, "Base", at + Vector3(0, 0, -0.05f), 0.4f * grow, 0.06f, kDark);
        Disc(model, "Nozzle", at + Vector3(0, 0, -0.2f), 0.22f * grow, 0.24f, kSteel);
        Solid(model, "Flame", PrimitiveType::Sphere, at + Vector3(0, 0, -0.36f),
              Vector3(0.2f, 0.2f, 0.2f) * grow, tone);
    } else if (kind == "SpringTrap") {
        for (int coil = 0; coil < 3; ++coil)
            Disc(model, "Coil", at + Vector3(0, 0, -0.08f - 0.08f * coil), 0.36f - 0.04f * coil, 0.03f, kSteel);
        Box(model, "Pad", at + Vector3(0, 0, -0.34f), Vector3(0.4f, 0.4f, 0.04f), tone);
    } else if (kind == "TrapWithTicks" || kind == "VapetubeTrap") {
        Disc(model, "Pool", at + Vector3(0, 0, -0.04f), 0.44f, 0.03f, tone);
        Solid(model, "Bubble", PrimitiveType::Sphere, at + Vector3(0.08f, 0.05f, -0.1f),
              Vector3(0.16f, 0.16f, 0.16f) * grow, tone);
        Solid(model, "Bubble", PrimitiveType::Sphere, at + Vector3(-0.1f, -0.08f, -0.08f),
              Vector3(0.1f, 0.1f, 0.1f) * grow, tone);
    } else if (kind == "TrapNoAttack") {
        // The blades themselves spin: AddBehaviour gives them with their cutting volumes.
        Box(model, "Mount", at + Vector3(0, 0, -0.06f), Vector3(0.14f, 0.14f, 0.14f) * grow, tone);
    } else {
        // Spikes, nails and crushers: rows of points over the cell, more of them at each grade.
        const int perRow = 3 + grade;
        for (int row = 0; row < 2; ++row) {
            for (int spike = 0; spike < perRow; ++spike) {
                const float x = -0.16f + 0.32f * static_cast<float>(spike) / static_cast<float>(perRow - 1);
                const float y = row == 0 ? -0.12f : 0.12f;
                Box(model, "Spike", at + Vector3(x, y, -0.14f), Vector3(0.08f, 0.08f, 0.24f) * grow, kSteel);
            }
        }
    }
    // Stars of the grade as golden studs.
    for (int star = 0; star < grade; ++star)
        Box(model, "Star", at + Vector3(-0.15f + 0.1f * star, 0.2f, -0.06f), {0.06f, 0.06f, 0.04f},
            kGoldTrim);
}

// A trigger on the default layer, so zombies (which pass through the grid's layer) touch it.
TrapAttackOnCollide* ContactVolume(Transform* model, const char* name, Vector3 at) {
    engine::GameObject* volume = engine::GameObject::Create(name, model);
    volume->transform()->SetLocalPosition(at + Vector3(0, 0, -0.2f));
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->SetSize({0.45f, 0.45f, 0.6f});
    box->isTrigger = true;
    return volume->AddComponent<TrapAttackOnCollide>();
}

// A saw: its spinning blade in the model and, beside it, the still volume that cuts.
void Saw(Transform* model, SawHolder* holder, Vector3 at, int grade) {
    const float grow = 1.0f + 0.15f * static_cast<float>(grade);
    engine::GameObject* blade = engine::GameObject::Create("Saw", model);
    blade->transform()->SetLocalPosition(at + Vector3(0, 0, -0.14f));
    // Three teeth boxes on a disc read as a saw even while it turns.
    Solid(blade->transform(), "Disc", PrimitiveType::Cylinder, Vector3::zero(),
          Vector3(0.4f, 0.02f, 0.4f) * grow, kSteel)
        ->transform()
        ->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    for (int tooth = 0; tooth < 3 + grade; ++tooth) {
        const float angle = 6.2831853f * static_cast<float>(tooth) / static_cast<float>(3 + grade);
        Box(blade->transform(), "Tooth", Vector3(std::cos(angle), std::sin(angle), 0) * 0.2f * grow,
            {0.07f, 0.07f, 0.05f}, kDark);
    }
    holder->blades.emplace_back(blade->transform());
    holder->saws.emplace_back(ContactVolume(model, "SawEdge", at));
}

// The kind's behaviour with its template settings: sound, effects, bolts, saws.
void AddBehaviour(engine::GameObject* root, const TrapData& type, int grade) {
    namespace traps = GameAssets::Scripts::Traps;
    Transform* model = root->transform()->GetChild(0);
    const Vector3 anchor(0, 0, kOut - 0.3f);
    const std::string& kind = type.kind;
    if (kind == "FreezeTrap") {
        auto* trap = root->AddComponent<traps::FreezeTrap>();
        trap->_effects = trapfx::Burst(root->transform(), "Frost", anchor, {0.75f, 0.95f, 1.0f, 0.9f}, 0.35f,
                                       1.8f, traps::FreezeTrap::effectSeconds);
    } else if (kind == "VapetubeTrap") {
        auto* trap = root->AddComponent<traps::VapetubeTrap>();
        trap->soundKey = "trap";
        trap->_effects =
            trapfx::Burst(root->transform(), "Vapour", anchor + Vector3(0, 0.25f, 0),
                          {0.5f, 0.95f, 0.3f, 0.7f}, 0.45f, 1.2f, traps::VapetubeTrap::effectSeconds);
    } else if (kind == "TrapWithTicks") {
        auto* trap = root->AddComponent<traps::TrapWithTicks>();
        trap->_effects =
            trapfx::Burst(root->transform(), "Bubbles", anchor + Vector3(0.25f, 0.25f, 0.2f),
                          {0.45f, 0.9f, 0.25f, 0.8f}, 0.3f, 1.0f, traps::TrapWithTicks::effectSeconds);
    } else if (kind == "FlamethrowerTrap") {
        auto* trap = root->AddComponent<traps::FlamethrowerTrap>();
        trap->_effects = trapfx::FlameJet(root->transform(), traps::FlamethrowerTrap::CalculateOffsets(grade),
                                          kOut - 0.25f);
    } else if (kind == "TeslaTrap") {
        auto* trap = root->AddComponent<traps::TeslaTrap>();
        trap->soundKey = "zap";
        trap->bolt = trapfx::Bolt();
        trap->spawnPos = {0, 0, kOut - 0.5f};
    } else if (kind == "SpringTrap") {
        auto* trap = root->AddComponent<traps::SpringTrap>();
        trap->_effects = trapfx::Burst(root->transform(), "Release", anchor, {1.0f, 0.85f, 0.3f, 0.9f}, 0.3f,
                                       2.0f, traps::SpringTrap::lifeAfterUse);
    } else if (kind == "MineTrap") {
        // Its own box is the fuse: on the default layer zombies set it off.
        root->layer = 0;
        auto* trap = root->AddComponent<traps::MineTrap>();
        trap->effect = trapfx::Burst(root->transform(), "Blast", anchor, {1.0f, 0.5f, 0.1f, 0.9f},
                                     type.index == 15 ? 1.1f : 0.8f, 1.6f, traps::MineTrap::lifeAfterBlast);
    } else if (kind == "TrapNoAttack") {
        auto* trap = root->AddComponent<traps::TrapNoAttack>();
        auto* holder = model->gameObject()->AddComponent<SawHolder>();
        // The buzzsaw's guard cuts too, on the zombies that slip between its blades.
        if (type.index == traps::TrapNoAttack::extraVolumeType)
            ContactVolume(model, "Guard", {0.25f, 0, kOut});
        for (const engine::Vector2Int& cell : type.shape)
            Saw(model, holder, {cell.x * 0.5f, cell.y * 0.5f, kOut - 0.03f}, grade);
        (void)trap;
    } else {
        root->AddComponent<traps::Trap>()->soundKey = "trap";
    }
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
            AddBehaviour(root, *data, grade);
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
