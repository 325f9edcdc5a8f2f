/*
 * Builds effect objects from coloured boxes and spheres. Burst and FlameJet hang theirs under a
 * parent and drive the pieces with the Burst component; showing the object again restarts the
 * motion through that component's OnEnable. Bolt instead returns a Prefab, whose builder makes a
 * parentless spark without that component.
 */
#include "content/prefabs/TrapEffects.h"

#include "content/prefabs/Burst.h"
#include "content/prefabs/ModelParts.h"
#include "engine/core/Transform.h"

namespace content::trapfx {

using engine::Color;
using engine::Vector3;

namespace {
// Turns cell offsets into local distances: cell (2, 1) lies at x 1.0, y 0.5.
constexpr float kTile = 0.5f;
}

engine::GameObject* Burst(engine::Transform* parent, const char* name, Vector3 at, const Color& color,
                          float size, float spread, float duration) {
    engine::GameObject* effect = engine::GameObject::Create(name, parent);
    effect->tag = "Effect";
    effect->transform()->SetLocalPosition(at);
    // Qualified because this function's own name hides the component class here.
    auto* burst = effect->AddComponent<content::Burst>();
    burst->duration = duration;
    burst->spread = spread;
    const Vector3 pieces[] = {{-0.5f, 0.2f, 0.0f},  {0.5f, 0.3f, -0.2f},   {0.0f, 0.6f, -0.3f},
                              {0.2f, -0.4f, -0.1f}, {-0.3f, -0.3f, -0.4f}, {0.4f, -0.1f, -0.5f}};
    for (const Vector3& piece : pieces) {
        // At size 0.35 the first piece sits at (-0.175, 0.07, 0) with sides of 0.21.
        parts::Box(effect->transform(), "Piece", piece * size, Vector3(0.6f, 0.6f, 0.6f) * size, color);
    }
    effect->SetActive(false);
    return effect;
}

engine::GameObject* FlameJet(engine::Transform* parent, std::span<const engine::Vector2Int> cells, float z) {
    engine::GameObject* jet = engine::GameObject::Create("FlameJet", parent);
    jet->tag = "Effect";
    auto* burst = jet->AddComponent<content::Burst>();
    burst->duration = 0.4f;
    // Spread scales the whole offset from the jet's origin, so it stays small: at 0.15 a flame at
    // x 1.0 drifts only to 1.15, still over its cell.
    burst->spread = 0.15f;
    for (const engine::Vector2Int& cell : cells) {
        const Vector3 at(cell.x * kTile, cell.y * kTile, z);
        parts::Solid(jet->transform(), "Flame", engine::PrimitiveType::Sphere, at, {0.38f, 0.38f, 0.3f},
                     Color(1.0f, 0.45f, 0.08f, 0.85f));
        parts::Solid(jet->transform(), "Core", engine::PrimitiveType::Sphere, at + Vector3(0, 0, -0.12f),
                     {0.2f, 0.2f, 0.2f}, Color(1.0f, 0.9f, 0.3f, 0.95f));
    }
    jet->SetActive(false);
    return jet;
}

engine::Prefab Bolt() {
    return engine::Prefab("Bolt", [] {
        engine::GameObject* bolt = engine::GameObject::Create("Bolt");
        bolt->tag = "Effect";
        parts::Solid(bolt->transform(), "Spark", engine::PrimitiveType::Sphere, Vector3::zero(),
                     {0.22f, 0.22f, 0.22f}, Color(0.85f, 0.8f, 1.0f, 1.0f));
        parts::Box(bolt->transform(), "Arc", {0.0f, -0.25f, 0.0f}, {0.05f, 0.5f, 0.05f},
                   Color(0.7f, 0.6f, 1.0f, 0.9f));
        return bolt;
    });
}

}  // namespace content::trapfx
