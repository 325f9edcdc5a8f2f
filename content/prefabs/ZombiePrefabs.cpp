/*
 * Builds zombies in two separate halves: one shared template with the body, collider, Enemy
 * component and effects, and a set of visual models keyed by name. BuildModel turns a Look into
 * six box parts, an animator and a ZombiePose that moves the limbs. MakeModels wraps each Look in
 * a Prefab, ZombieModels keeps that table, and AttachZombieModels copies prefabs from it into the
 * database by model name. ZombieTemplate adds no model itself.
 */
#include "content/prefabs/ZombiePrefabs.h"

#include "content/prefabs/Burst.h"
#include "content/prefabs/Layers.h"
#include "content/prefabs/ModelParts.h"
#include "content/prefabs/ZombiePose.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEffect.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/HealthBar.h"
#include "game/zombies/ZombieDatabase.h"

namespace content {

using namespace engine;

namespace {

// How one kind looks: its size, its colours and the extras that give it its own silhouette.
struct Look {
    float scale;
    float girth;  // the torso's width factor
    Color skin;
    Color shirt;
    Color trousers;
    // The table in MakeModels fills these flags by position, so their order matters: a lone true
    // means a helmet, false then true means horns.
    bool helmet = false;
    bool horns = false;
    bool spikes = false;
};

// A part of the model: its own kinematic body and a collider that wakes with the ragdoll.
Transform* BodyPart(Transform* model, const std::string& name, Vector3 position, Vector3 size,
                    const Color& color) {
    MeshRenderer* part = parts::Box(model, name, position, size, color);
    GameObject* go = part->gameObject();
    go->layer = layers::kRagdoll;
    auto* body = go->AddComponent<Rigidbody>();
    // While kinematic and with its collider off, the part goes where ZombiePose puts it. Gravity
    // and free constraints are set now, so they are already in place when the ragdoll wakes.
    body->isKinematic = true;
    body->useGravity = true;
    body->constraints = RigidbodyConstraints::None;
    auto* collider = go->AddComponent<BoxCollider>();
    collider->SetEnabled(false);
    return go->transform();
}

// Sizes grow with the scale from feet at y 0. At scale 1 the legs fill 0 to 0.8, the torso 0.8 to
// 1.6 and the head 1.63 to 2.05.
GameObject* BuildModel(const std::string& name, const Look& look) {
    GameObject* model = GameObject::Create(name);
    Transform* root = model->transform();
    auto* animator = model->AddComponent<Animator>();
    // The names must match the ones ZombiePose hashes, since it reads both parameters on each
    // update while the animator is on.
    animator->AddParameter("Speed", AnimatorParameterType::Float);
    animator->AddParameter("OnWall", AnimatorParameterType::Bool);
    const float s = look.scale;
    const float w = look.girth;
    auto* pose = model->AddComponent<ZombiePose>();
    pose->leftLeg = BodyPart(root, "Leg L", {-0.15f * s * w, 0.4f * s, 0.0f},
                             {0.24f * s, 0.8f * s, 0.26f * s}, look.trousers);
    pose->rightLeg = BodyPart(root, "Leg R", {0.15f * s * w, 0.4f * s, 0.0f},
                              {0.24f * s, 0.8f * s, 0.26f * s}, look.trousers);
    BodyPart(root, "Torso", {0.0f, 1.2f * s, 0.0f}, {0.6f * s * w, 0.8f * s, 0.36f * s}, look.shirt);
    // The torso's half width is 0.3 times the girth, so the extra 0.1 keeps the arms outside it:
    // at girth 1.45 the torso ends at 0.435 and the arm's centre is at 0.535, before scaling.
    pose->leftArm = BodyPart(root, "Arm L", {-(0.3f * w + 0.1f) * s, 1.45f * s, 0.3f * s},
                             {0.17f * s, 0.17f * s, 0.7f * s}, look.skin);
    pose->rightArm = BodyPart(root, "Arm R", {(0.3f * w + 0.1f) * s, 1.45f * s, 0.3f * s},
                              {0.17f * s, 0.17f * s, 0.7f * s}, look.skin);
    Transform* head =
        BodyPart(root, "Head", {0.0f, 1.84f * s, 0.02f * s}, {0.42f * s, 0.42f * s, 0.42f * s}, look.skin);
    // Extras ride on the head or torso and fall with them.
    if (look.helmet)
        parts::Box(head, "Helmet", {0.0f, 0.45f, 0.0f}, {1.15f, 0.35f, 1.15f},
                   Color(0.35f, 0.36f, 0.4f, 1.0f));
    // Extras inherit the head's scale, so their numbers are in head sizes. A horn spans 0.4 to 0.9
    // above the centre and the head ends at 0.5, so its foot is sunk in.
    if (look.horns) {
        parts::Box(head, "Horn L", {-0.4f, 0.65f, 0.0f}, {0.18f, 0.5f, 0.18f},
                   Color(0.95f, 0.9f, 0.75f, 1.0f));
        parts::Box(head, "Horn R", {0.4f, 0.65f, 0.0f}, {0.18f, 0.5f, 0.18f},
                   Color(0.95f, 0.9f, 0.75f, 1.0f));
    }
    if (look.spikes) {
        for (int i = -1; i <= 1; ++i) {
            parts::Box(head, "Spike", {0.3f * i, 0.62f, -0.1f}, {0.14f, 0.45f, 0.14f},
                       Color(0.2f, 0.1f, 0.25f, 1.0f));
        }
    }
    return model;
}

std::map<std::string, engine::Prefab> MakeModels() {
    const Color pale(0.62f, 0.8f, 0.55f, 1.0f);
    const Color green(0.42f, 0.66f, 0.32f, 1.0f);
    const std::map<std::string, Look> looks{
        {"zombie_0", {0.85f, 0.9f, pale, Color(0.7f, 0.68f, 0.6f, 1.0f), Color(0.4f, 0.38f, 0.34f, 1.0f)}},
        {"zombie_0b", {0.85f, 0.9f, pale, Color(0.55f, 0.62f, 0.5f, 1.0f), Color(0.3f, 0.32f, 0.4f, 1.0f)}},
        {"zombie_1", {1.0f, 1.0f, green, Color(0.25f, 0.38f, 0.72f, 1.0f), Color(0.28f, 0.25f, 0.22f, 1.0f)}},
        {"zombie_1b", {1.0f, 1.0f, green, Color(0.72f, 0.3f, 0.25f, 1.0f), Color(0.22f, 0.25f, 0.32f, 1.0f)}},
        {"zombie_2",
         {1.08f, 1.45f, Color(0.55f, 0.6f, 0.4f, 1.0f), Color(0.5f, 0.36f, 0.22f, 1.0f),
          Color(0.36f, 0.26f, 0.16f, 1.0f)}},
        {"zombie_3",
         {1.15f, 1.2f, Color(0.32f, 0.45f, 0.32f, 1.0f), Color(0.22f, 0.23f, 0.28f, 1.0f),
          Color(0.16f, 0.16f, 0.2f, 1.0f), true}},
        {"zombie_4",
         {1.9f, 1.3f, Color(0.78f, 0.25f, 0.18f, 1.0f), Color(0.5f, 0.12f, 0.1f, 1.0f),
          Color(0.3f, 0.1f, 0.08f, 1.0f), false, true}},
        {"zombie_5",
         {2.5f, 1.4f, Color(0.55f, 0.25f, 0.65f, 1.0f), Color(0.32f, 0.12f, 0.4f, 1.0f),
          Color(0.2f, 0.08f, 0.25f, 1.0f), false, false, true}},
    };
    std::map<std::string, engine::Prefab> models;
    for (const auto& [name, look] : looks) {
        // The builder copies the name and look, because the table is local and the prefab outlives
        // it.
        models.emplace(name, engine::Prefab(name, [name, look] { return BuildModel(name, look); }));
    }
    return models;
}

GameObject* DeathEffect(Transform* zombie) {
    GameObject* effect = GameObject::Create("DeathEffect", zombie);
    effect->tag = "Effect";
    effect->transform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
    auto* burst = effect->AddComponent<Burst>();
    burst->duration = 0.9f;
    // Pieces end 3.5 times as far out: the one at y 0.4 rises to 1.4 while its side shrinks from
    // 0.35 to 0.07.
    burst->spread = 2.5f;
    effect->AddComponent<ParticleEffect>()->duration = 0.9f;
    const Vector3 pieces[] = {{-0.3f, 0.1f, 0.0f}, {0.3f, 0.2f, 0.1f},  {0.0f, 0.4f, -0.2f},
                              {0.1f, -0.1f, 0.3f}, {-0.2f, 0.5f, 0.2f}, {0.25f, 0.0f, -0.3f}};
    for (const Vector3& at : pieces)
        parts::Box(effect->transform(), "Puff", at, {0.35f, 0.35f, 0.35f}, Color(0.55f, 0.6f, 0.45f, 0.8f));
    effect->SetActive(false);
    return effect;
}

// Left active, unlike the death effect, since it is a prefab of its own and not a child waiting to
// be shown. The spread stays at the default 1.6.
engine::Prefab HitEffect() {
    return engine::Prefab("HitEffect", [] {
        GameObject* effect = GameObject::Create("HitEffect");
        effect->tag = "Effect";
        effect->AddComponent<Burst>()->duration = 0.2f;
        effect->AddComponent<ParticleEffect>()->duration = 0.2f;
        const Vector3 pieces[] = {
            {-0.15f, 0.1f, -0.2f}, {0.15f, 0.15f, -0.2f}, {0.0f, -0.1f, -0.25f}, {0.05f, 0.25f, -0.15f}};
        for (const Vector3& at : pieces)
            parts::Box(effect->transform(), "Spark", at, {0.14f, 0.14f, 0.14f},
                       Color(1.0f, 0.95f, 0.7f, 1.0f));
        return effect;
    });
}

HealthBar* BossBar(Transform* zombie) {
    // Height 5.6 clears the tallest head: at scale 2.5 that ends at 5.125, and the bar's lower
    // edge is at 5.46.
    MeshRenderer* bar = parts::Solid(zombie, "BossBar", PrimitiveType::Quad, {0.0f, 5.6f, 0.0f},
                                     {2.4f, 0.28f, 1.0f}, Color(0.9f, 0.15f, 0.15f, 1.0f));
    bar->gameObject()->tag = "Effect";
    bar->material()->shader = "FillBar";
    bar->material()->SetColor("_EmptyColor", Color(0.12f, 0.12f, 0.12f, 0.9f));
    auto* healthBar = bar->gameObject()->AddComponent<HealthBar>();
    bar->gameObject()->SetActive(false);
    return healthBar;
}

}  // namespace

engine::Prefab ZombieTemplate() {
    return engine::Prefab("Zombie", [] {
        GameObject* zombie = GameObject::Create("Zombie");
        // Mines and saws know a zombie by its tag.
        zombie->tag = "Enemy";
        zombie->layer = layers::kZombie;
        auto* body = zombie->AddComponent<Rigidbody>();
        body->constraints = RigidbodyConstraints::FreezeRotation;
        auto* collider = zombie->AddComponent<BoxCollider>();
        // The box runs from y 0 to 2 and z -0.7 to 0.3, whatever the scale of the model.
        collider->SetCenter({0.0f, 1.0f, -0.2f});
        collider->SetSize({1.0f, 2.0f, 1.0f});
        auto* enemy = zombie->AddComponent<Enemy>();
        // The death effect and boss bar are hidden children of this zombie, while the hit effect
        // is a separate prefab.
        enemy->effect = DeathEffect(zombie->transform());
        enemy->hitEffect = HitEffect();
        enemy->bossHpBar = BossBar(zombie->transform());
        parts::BlobShadow(zombie->transform(), 0.45f)->gameObject()->tag = "Effect";
        return zombie;
    });
}

const std::map<std::string, engine::Prefab>& ZombieModels() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::map<std::string, engine::Prefab> models = MakeModels();
    return models;
}

void AttachZombieModels(ZombieDatabase& database) {
    for (ZombieData& kind : database.data) {
        // Clearing first lets this run again without doubling the entries.
        kind.zombies.clear();
        for (const std::string& name : kind.modelNames) {
            const auto found = ZombieModels().find(name);
            if (found == ZombieModels().end()) {
                Debug::LogError(database.name() + ": the zombie kind \"" + kind.key +
                                "\" names the model \"" + name + "\", which does not exist.");
                // A missing model is skipped, so the list can be shorter than the names: of three
                // names with the second unknown, the third's prefab lands at index 1.
                continue;
            }
            kind.zombies.push_back(found->second);
        }
    }
}

}  // namespace content
