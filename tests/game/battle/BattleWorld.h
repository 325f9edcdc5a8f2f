/*
 * Builds a playable battle scene in code for the tests that derive from it. SetUp prepares the
 * saves, then the yard, then the controllers, which need the yard's camera, spawn point and
 * muzzle. The controllers are linked to each other and to small databases before any of them is
 * initialized. Tests then spawn zombies through the real spawner and tap them through the camera,
 * using the fixture's pointers to reach the parts.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/SaveCreator.h"
#include "framework/persistence/Saves.h"
#include "game/battle/CameraController.h"
#include "game/battle/HealthController.h"
#include "game/battle/LevelController.h"
#include "game/battle/LevelsDatabase.h"
#include "game/battle/MoneyController.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/GunUpgradeSystem.h"
#include "game/shooting/TapInputController.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"
#include "game/zombies/ZombieDatabase.h"
#include "tests/common/EngineTest.h"

namespace battle_testing {

// A layer index, not a mask: zombies carry 8 itself, while the tap controller gets the bit 1 << 8,
// which is 256.
inline constexpr int kZombieLayer = 8;

// A small yard for the battle's code: ground, a wall tagged "Wall" with its "End" trigger on top, a
// camera looking at the approach, and the battle's controllers wired as the game scene wires them,
// over the real save items. Zombies are plain boxes; one kind per tier key "0" to "5".
class BattleWorld : public engine::testing::EngineTest {
protected:
    using TapInputController = GameAssets::Scripts::Controllers::TapInputController;

    void SetUp() override {
        EngineTest::SetUp();
        driver.SetScreenSize(540, 960);
        // The save items must exist before the flags below are written to them.
        Fenn::SaveCreator::Create(nullptr);
        SetFlag(Fenn::Key_Save::tutorial, false);
        SetFlag(Fenn::Key_Save::vibration, false);
        // Zombies pass through each other, so a crowd cannot push a zombie that a test is
        // watching.
        engine::Physics::IgnoreLayerCollision(kZombieLayer, kZombieLayer);
        BuildYard();
        BuildControllers();
    }

    static void SetFlag(std::string_view key, bool value) { Fenn::Saves::Bool[key].SetValue(value); }

    // The arrays run in parallel, indexed by tier: kind "0" has 30 hp, damage 1 and loot 5, kind
    // "5" has 4000 hp, damage 6 and loot 150. Speed is the same for all, so tiers differ only in
    // these values and in their model. A new tier needs an entry in both arrays and a higher loop
    // limit.
    static std::shared_ptr<ZombieDatabase> Zombies() {
        auto database = std::make_shared<ZombieDatabase>();
        const float hp[] = {30, 70, 160, 380, 1500, 4000};
        const int loot[] = {5, 8, 12, 20, 60, 150};
        for (int i = 0; i < 6; ++i) {
            ZombieData kind;
            kind.key = std::to_string(i);
            kind.hp = hp[i];
            kind.dmg = static_cast<float>(i + 1);
            kind.speed = 1.0f;
            kind.loot = loot[i];
            kind.zombies = {ModelTemplate("model_" + kind.key)};
            database->data.push_back(kind);
        }
        return database;
    }

    // A model with an animator and two parts, each its own kinematic body for the ragdoll.
    static engine::Prefab ModelTemplate(const std::string& name) {
        // Captures the name by value, because the caller passes a temporary string that is gone by
        // the time a model is built from the prefab.
        return engine::Prefab(name, [name] {
            engine::GameObject* model = engine::GameObject::Create(name);
            auto* animator = model->AddComponent<engine::Animator>();
            // The parameters are created by hand, since this animator has no controller asset to
            // bring them.
            animator->AddParameter("Speed", engine::AnimatorParameterType::Float);
            animator->AddParameter("OnWall", engine::AnimatorParameterType::Bool);
            for (const float y : {0.5f, 1.5f}) {
                engine::GameObject* part = engine::GameObject::Create("Part", model->transform());
                part->transform()->SetLocalPosition({0.0f, y, 0.0f});
                part->AddComponent<engine::Rigidbody>()->isKinematic = true;
                // The part colliders start disabled, so a living zombie is touched only through
                // the box on its root.
                part->AddComponent<engine::BoxCollider>()->SetEnabled(false);
            }
            return model;
        });
    }

    static engine::Prefab ZombieTemplate() {
        return engine::Prefab("Zombie", [] {
            engine::GameObject* zombie = engine::GameObject::Create("Zombie");
            // Needed for taps, whose mask holds only this layer, and for the rule that zombies
            // ignore each other.
            zombie->layer = kZombieLayer;
            // Keeps physics from tipping the box over when it hits something.
            zombie->AddComponent<engine::Rigidbody>()->constraints =
                engine::RigidbodyConstraints::FreezeRotation;
            zombie->AddComponent<engine::BoxCollider>();
            auto* enemy = zombie->AddComponent<Enemy>();
            engine::GameObject* effect = engine::GameObject::Create("DeathEffect", zombie->transform());
            effect->tag = "Effect";
            // Starts hidden; the enemy gets a pointer to this child and not a prefab, so each
            // zombie has its own effect.
            effect->SetActive(false);
            enemy->effect = effect;
            return zombie;
        });
    }

    // The boxes fit together, so move them together. The ground's top is -1.9 + 0.5 = -1.4, which
    // is also the wall's bottom, 1.1 - 2.5. The wall's top is 1.1 + 2.5 = 3.6, where the End
    // trigger begins, 4.0 - 0.4. The trigger reaches from z -1.0 to 1.3, so it sticks out 1.3 in
    // front of the wall's face at z 0.3.
    void BuildYard() {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->transform()->SetPosition({0.0f, -1.9f, -10.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
        wall = engine::GameObject::Create("Wall");
        wall->tag = "Wall";
        wall->transform()->SetPosition({0.0f, 1.1f, 0.8f});
        wall->AddComponent<engine::BoxCollider>()->SetSize({8.0f, 5.0f, 1.0f});
        engine::GameObject* end = engine::GameObject::Create("End");
        end->tag = "End";
        end->transform()->SetPosition({0.0f, 4.0f, 0.15f});
        auto* trigger = end->AddComponent<engine::BoxCollider>();
        trigger->SetSize({8.0f, 0.8f, 2.3f});
        trigger->isTrigger = true;

        engine::GameObject* rig = engine::GameObject::Create("Camera");
        rig->tag = "MainCamera";
        camera = rig->AddComponent<engine::Camera>();
        rig->transform()->SetPosition({0.0f, 9.0f, -19.5f});
        rig->transform()->LookAt(engine::Vector3(0.0f, 0.2f, -4.5f));
        cameras = rig->AddComponent<CameraController>();
        cameras->_camera = camera;
        // All three poses are the same, so switching between menu and fight leaves the camera
        // where it is. They are copied after LookAt, as the rotation would otherwise be the one
        // from before aiming.
        cameras->initialPosition = cameras->fightPosition = cameras->mainMenuPosition =
            rig->transform()->position();
        cameras->initialQuaternion = cameras->fightQuaternion = cameras->mainMenuQuaternion =
            rig->transform()->rotation();
        cameras->initialFov = cameras->fightFov = cameras->mainMenuFov = camera->fieldOfView();

        spawnPoint = engine::GameObject::Create("Spawn")->transform();
        // At ground level, y -1.4, and about 12 units in front of the wall.
        spawnPoint->SetPosition({0.0f, -1.4f, -12.0f});
        muzzle = engine::GameObject::Create("Muzzle")->transform();
        muzzle->SetPosition({0.0f, 4.7f, 0.9f});
    }

    // Labels stand alone without a canvas: the controllers only need a text to write to and the
    // tests one to read.
    static engine::Text* Label(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<engine::Text>();
    }

    // Links everything first and initializes last, so that no controller starts with an empty
    // link. A new controller needs its links set above the final loop and a place in its list.
    void BuildControllers() {
        engine::GameObject* go = engine::GameObject::Create("Controllers");
        roof = go->AddComponent<RoofUpgradeController>();
        // Ids run from 0 to 9 and equal the list index. Upgrades 0, 1 and 3 grow linearly, the
        // other seven use MultiplyBy5.
        for (int id = 0; id < 10; ++id) {
            roof->upgradesData.push_back(
                {id, "Upgrade", "", "", 100, 50,
                 id == 0 || id == 1 || id == 3 ? BonusType::Linear : BonusType::MultiplyBy5});
        }
        gun = go->AddComponent<GunUpgradeSystem>();
        health = go->AddComponent<HealthController>();
        money = go->AddComponent<MoneyController>();
        tap = go->AddComponent<TapInputController>();
        level = go->AddComponent<LevelController>();

        spawner = engine::GameObject::Create("EnemySpawner")->AddComponent<EnemySpawner>();
        zombies = Zombies();
        // Both fields get the same database, so the battle meets the same zombies whichever of
        // them is read; the level databases below are paired likewise.
        spawner->zombieDatabase = zombies;
        spawner->zombieDatabaseNEW = zombies;
        spawner->spawnPosition = spawnPoint;
        spawner->zombieTemplate = ZombieTemplate();
        spawner->parent = engine::GameObject::Create("Zombies")->transform();
        spawner->spawnAreaSize = {4.0f, 2.0f};

        health->healthText = Label("Health");
        health->levelController = level;
        health->enemySpawner = spawner;

        // Turns the layer index into a mask, so a tap's ray can meet zombies but not the wall or
        // ground, which are not on this layer.
        tap->enemyLayer = 1 << kZombieLayer;
        tap->mainCamera = camera;
        tap->bulletTemplate = engine::Prefab("Bullet", [] {
            engine::GameObject* bullet = engine::GameObject::Create("Bullet");
            bullet->AddComponent<GameAssets::Scripts::Main::Bullet>();
            return bullet;
        });
        tap->bulletSpawnPoint = muzzle;
        tap->ammoText = Label("Ammo");
        engine::GameObject* ring = engine::GameObject::Create("Ring");
        ring->AddComponent<engine::RectTransform>();
        tap->reloadImage = ring->AddComponent<engine::Image>();
        tap->_gunUpgradeSystem = gun;

        days = std::make_shared<LevelsDatabase>();
        // Thirty days numbered from 1, each with one wave of a single zombie of kind "0".
        for (int i = 0; i < 30; ++i) days->data.push_back({i + 1, {1}, {"0"}});
        level->levelsDatabase = days;
        level->levelsDatabaseNEW = days;
        level->daysText = Label("Days");
        level->enemySpawner = spawner;
        level->cameraController = cameras;
        level->tapInputController = tap;

        // Runs in list order, with the level controller last, after the ones it works with. The
        // spawner is not in this list.
        for (Fenn::Controller* controller :
             std::initializer_list<Fenn::Controller*>{roof, gun, health, money, tap, level}) {
            controller->Initialize();
        }
    }

    // A zombie of the kind spawned at a point of the yard, through the spawner's own wave.
    Enemy* SpawnOne(const std::string& key = "0") {
        LevelData row{1, {1}, {key}};
        spawner->StartSpawn(row, 0);
        return spawner->zombies.back().Get();
    }

    // Taps where the camera shows the zombie's body.
    void TapZombie(const Enemy* enemy) {
        // Aims 0.5 above the zombie's origin, at its position right now. Tap before running more
        // frames, or the zombie may have moved away from the point.
        const engine::Vector3 p =
            camera->WorldToScreenPoint(enemy->transform()->position() + engine::Vector3(0, 0.5f, 0));
        TapAt({p.x, p.y});
    }

    // Plain pointers to objects of the scene, set during SetUp; they do not own anything. The two
    // databases are shared with the controllers, so a test can edit them through these.
    engine::GameObject* wall = nullptr;
    engine::Camera* camera = nullptr;
    CameraController* cameras = nullptr;
    engine::Transform* spawnPoint = nullptr;
    engine::Transform* muzzle = nullptr;
    RoofUpgradeController* roof = nullptr;
    GunUpgradeSystem* gun = nullptr;
    HealthController* health = nullptr;
    MoneyController* money = nullptr;
    TapInputController* tap = nullptr;
    LevelController* level = nullptr;
    EnemySpawner* spawner = nullptr;
    std::shared_ptr<ZombieDatabase> zombies;
    std::shared_ptr<LevelsDatabase> days;
};

}  // namespace battle_testing
