#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/pool/ObjectPool.h"
#include "game/battle/LevelData.h"

class Enemy;
class ZombieDatabase;

// Turns a day's row into a wave: zombies spawned one by one at the far end of the yard, the kinds of the
// row taken in turn. A wave ends once: when the whole row has been spawned and the last zombie is cleared.
class EnemySpawner : public engine::Behaviour {
public:
    static constexpr float spawnDelay = 0.15f;
    static constexpr float tutorialSpawnDelay = 2.0f;
    static constexpr int poolCapacity = 10;
    static constexpr int poolMaximum = 500;

    static inline engine::Static<engine::Event<>> onStageStart;
    static inline engine::Static<engine::Event<>> onStageEnd;

    // Set by the scene builder.
    std::shared_ptr<const ZombieDatabase> zombieDatabase;
    std::shared_ptr<const ZombieDatabase> zombieDatabaseNEW;
    engine::Ref<engine::Transform> spawnPosition;
    engine::Prefab zombieTemplate;
    engine::Ref<engine::Transform> parent;
    engine::Vector2 spawnAreaSize{10.0f, 10.0f};

    int amount = 0;
    int TotalKills = 0;
    int TotalMoney = 0;
    std::vector<engine::Ref<Enemy>> zombies;

    void StartSpawn(const LevelData& levelData, int level);
    void ResetEnemies();
    void KillAll();
    // The fall of the base: no more zombies, and this wave can no longer end.
    void StopSpawning();

    // A wave was started and has not ended (or been stopped).
    bool IsWaveRunning() const { return waveRunning_; }
    // The spawn routine has spawned all it could of the row.
    bool IsSpawningDone() const { return spawningDone_; }

    static int KillMoney(int tier);
    static bool IsDenseDay(int level);

    void Awake() override;

private:
    engine::Routine SpawnRoutine(std::vector<std::string> tiers, std::vector<std::int32_t> amounts,
                                 int level);
    engine::Vector3 CalcualteSpawnOffset(bool denseSpawn, const engine::Vector3& clusterCenter) const;
    bool SpawnZombie(const std::string& tier, int level, const engine::Vector3& spawnOffset);
    engine::GameObject* TakeModel(const engine::Prefab& model);
    void OnZombieDeath(Enemy* enemy);
    void OnReleaseZombie(Enemy* enemy);

    std::unique_ptr<engine::ObjectPool<Enemy>> zombiePool_;
    std::map<std::string, std::unique_ptr<engine::ObjectPool<engine::GameObject>>, std::less<>>
        zombieModelPools;
    bool waveRunning_ = false;
    bool spawningDone_ = true;
};
