/*
 * Builds two battle prefabs in code: a bullet made of a slug and two trails, and a damage number
 * on a world-space canvas. Each function returns a Prefab around a builder lambda, which assembles
 * the object tree and returns its root. The lambdas capture nothing, so they depend on no outside
 * state.
 */
#include "content/prefabs/BattlePrefabs.h"

#include "content/prefabs/ModelParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shooting/Bullet.h"

namespace content {

using namespace engine;

engine::Prefab BulletTemplate() {
    return engine::Prefab("Bullet", [] {
        GameObject* bullet = GameObject::Create("Bullet");
        parts::Solid(bullet->transform(), "Slug", PrimitiveType::Sphere, {}, {0.22f, 0.22f, 0.22f},
                     Color(1.0f, 0.88f, 0.3f, 1.0f));
        // The trails stretch back from the slug along its flight.
        MeshRenderer* fresh = parts::Box(bullet->transform(), "NewTrail", {0.0f, 0.0f, -0.5f},
                                         {0.1f, 0.1f, 0.9f}, Color(1.0f, 0.45f, 0.1f, 0.85f));
        // Both trails have their front end at z -0.05, inside the slug; this one ends at -0.75,
        // the other at -0.95.
        MeshRenderer* old = parts::Box(bullet->transform(), "OldTrail", {0.0f, 0.0f, -0.4f},
                                       {0.07f, 0.07f, 0.7f}, Color(1.0f, 1.0f, 0.9f, 0.7f));
        auto* component = bullet->AddComponent<GameAssets::Scripts::Main::Bullet>();
        component->newEffect = fresh->gameObject();
        component->oldEffect = old->gameObject();
        return bullet;
    });
}

engine::Prefab DamageTextTemplate() {
    return engine::Prefab("DamageText", [] {
        GameObject* root = GameObject::Create("DamageText");
        auto* rt = root->AddComponent<RectTransform>();
        // The scale of 0.012 turns 240 by 90 canvas units into 2.88 by 1.08 in the world.
        rt->SetSizeDelta({240.0f, 90.0f});
        rt->SetLocalScale({0.012f, 0.012f, 0.012f});
        root->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        GameObject* labelObject = GameObject::Create("Amount", root->transform());
        auto* labelRect = labelObject->AddComponent<RectTransform>();
        // Corner anchors with a zero size delta stretch the label over the whole canvas.
        labelRect->SetAnchorMin({0, 0});
        labelRect->SetAnchorMax({1, 1});
        labelRect->SetSizeDelta({0, 0});
        auto* label = labelObject->AddComponent<Text>();
        label->fontSize = 64;
        label->fontStyle = FontStyle::Bold;
        label->alignment = TextAnchor::MiddleCenter;
        label->raycastTarget = false;
        return root;
    });
}

}  // namespace content
