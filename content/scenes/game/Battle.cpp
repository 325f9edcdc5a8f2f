#include "content/scenes/game/Battle.h"

#include <string>

#include "content/ContentFolder.h"
#include "content/prefabs/BattlePrefabs.h"
#include "content/prefabs/Layers.h"
#include "content/prefabs/ZombiePrefabs.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/tables/DataAssets.h"
#include "game/battle/BattleTables.h"
#include "game/battle/CameraController.h"
#include "game/battle/FightButton.h"
#include "game/battle/HealthController.h"
#include "game/battle/InitializatorMainMenu.h"
#include "game/battle/LevelController.h"
#include "game/battle/MenuFightButton.h"
#include "game/battle/MoneyController.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/shooting/GunUpgradeSystem.h"
#include "game/shooting/TapInputController.h"
#include "game/zombies/DamageTextSpawner.h"
#include "game/zombies/EnemySpawner.h"

namespace content::game {

using namespace engine;
using GameAssets::Scripts::Controllers::TapInputController;

namespace {

// The ten roof upgrades; names and descriptions are keys of the translation table.
std::vector<RoofUpgradeData> RoofUpgrades() {
    std::vector<RoofUpgradeData> upgrades;
    const struct {
        int baseCost, costIncrement;
        BonusType type;
    } rows[] = {{150, 100, BonusType::Linear},      {200, 120, BonusType::Linear},      {250, 150, BonusType::MultiplyBy5},
                {300, 150, BonusType::Linear},      {300, 200, BonusType::MultiplyBy5}, {200, 150, BonusType::MultiplyBy5},
                {300, 200, BonusType::MultiplyBy5}, {300, 200, BonusType::MultiplyBy5}, {500, 300, BonusType::MultiplyBy5},
                {300, 200, BonusType::MultiplyBy5}};
    const char* icons[] = {"icon_home", "heart", "coin",        "icon_ice",   "icon_fire",
                           "coin",      "icon_poison", "icon_lightning", "icon_blast", "icon_blade"};
    for (int id = 0; id < 10; ++id) {
        const std::string n = std::to_string(id);
        upgrades.push_back({id, "roof_name_" + n, "roof_desc_" + n, icons[id], rows[id].baseCost,
                            rows[id].costIncrement, rows[id].type});
    }
    return upgrades;
}

// The battle's tables from their files; a day table naming a zombie key its zombie table lacks is
// reported (the spawner skips such a kind).
BattleTables LoadTables() {
    BattleTables tables;
    const auto folder = ContentFolder() / "data";
    for (const auto& loadable : tables.Loadables()) Fenn::DataAssets::Load(*loadable, folder);
    AttachZombieModels(*tables.zombies);
    AttachZombieModels(*tables.zombiesNEW);
    std::string error;
    if (!tables.levels->CheckKeys(*tables.zombies, error)) Debug::LogError(error);
    if (!tables.levelsNEW->CheckKeys(*tables.zombiesNEW, error)) Debug::LogError(error);
    return tables;
}

}  // namespace

std::vector<Ref<Fenn::Controller>> BuildBattle(const Yard& yard, CameraController* camera,
                                               const MainMenuScreen& menu, const BattleScreen& battle) {
    layers::ConfigureCollisions();
    const BattleTables tables = LoadTables();
    Camera* mainCamera = camera->_camera.Get();

    GameObject* controllers = GameObject::Create("Controllers");
    auto* roof = controllers->AddComponent<RoofUpgradeController>();
    roof->upgradesData = RoofUpgrades();
    auto* gun = controllers->AddComponent<GunUpgradeSystem>();
    auto* health = controllers->AddComponent<HealthController>();
    auto* money = controllers->AddComponent<MoneyController>();
    auto* tap = controllers->AddComponent<TapInputController>();
    auto* level = controllers->AddComponent<LevelController>();
    auto* mainMenu = controllers->AddComponent<InitializatorMainMenu>();

    GameObject* spawnerObject = GameObject::Create("EnemySpawner");
    auto* spawner = spawnerObject->AddComponent<EnemySpawner>();
    spawner->zombieDatabase = tables.zombies;
    spawner->zombieDatabaseNEW = tables.zombiesNEW;
    spawner->spawnPosition = yard.spawnPosition;
    spawner->zombieTemplate = ZombieTemplate();
    spawner->parent = yard.zombies;
    // The zombies climb within the grid's five columns.
    spawner->spawnAreaSize = {4.5f, 6.0f};

    GameObject* texts = GameObject::Create("DamageTextSpawner");
    auto* damageTexts = texts->AddComponent<Utils::DamageTextSpawner>();
    damageTexts->textTemplate = DamageTextTemplate();
    damageTexts->mainCamera = mainCamera;
    // A day's crowd under quick taps and a few traps keeps a hundred or more numbers in the air: made at
    // the scene's start, they are not made mid-wave as each new peak comes.
    damageTexts->_prewarm = 200;
    // The biggest day (about 300 zombies) climbing a full grid of traps keeps some 350 numbers in the
    // air, and 500 zombies about 550: the pool holds that crowd without growing its list mid-wave.
    damageTexts->_maxPool = 600;

    health->healthText = battle.health;
    health->rect = battle.healthRect;
    health->levelController = level;
    health->enemySpawner = spawner;

    tap->enemyLayer = 1 << layers::kZombie;
    tap->mainCamera = mainCamera;
    tap->bulletTemplate = BulletTemplate();
    tap->bulletSpawnPoint = yard.muzzle;
    tap->ammoText = battle.ammo;
    tap->reloadImage = battle.ammoRing;
    tap->_gunUpgradeSystem = gun;

    level->levelsDatabase = tables.levels;
    level->levelsDatabaseNEW = tables.levelsNEW;
    level->daysText = battle.day;
    level->mainMenuCanvas = menu.canvas;
    level->UICanvas = battle.canvas;
    level->objectsToDisable = {battle.fight->gameObject()};
    level->enemySpawner = spawner;
    level->cameraController = camera;
    level->tapInputController = tap;
    level->fightButton = battle.fightButton;
    battle.fight->levelController = level;
    menu.fight->levelController = level;

    // The menu state: the main menu shown, the battle's screen and the between-days controls hidden.
    battle.canvas->SetActive(false);
    battle.fight->gameObject()->SetActive(false);

    return {roof, gun, health, money, tap, level, mainMenu};
}

}  // namespace content::game
