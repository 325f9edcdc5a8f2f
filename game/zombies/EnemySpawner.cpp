/*
 * Runs a wave from a day's row to its end event. StartSpawn launches a coroutine that takes the
 * row's kinds in turn; SpawnZombie draws a body and a separate model from pools, joins them and
 * subscribes to the zombie's onDeath. A cleared zombie comes back through OnZombieDeath, which
 * books the kill and returns body and model to their pools. The amount counter and the two wave
 * flags are shared by the coroutine and the death handler, because either one can be the last to
 * finish and raise onStageEnd.
 */
#include "game/zombies/EnemySpawner.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "framework/persistence/Key_Save.h"
#include "game/battle/PublisherSample.h"
#include "game/battle/SavedFlag.h"
#include "game/menu/Sound.h"
#include "game/zombies/BossWaveBanner.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/ZombieDatabase.h"
#include "game/zombies/ZombieModelReference.h"

void EnemySpawner::Awake() {
    // The callbacks read zombieTemplate and parent when a body is created, not here. A new body
    // has no model from the database yet; SpawnZombie adds one at every spawn and OnReleaseZombie
    // takes it off.
    zombiePool_ = std::make_unique<engine::ObjectPool<Enemy>>(
        [this]() -> Enemy* { return engine::Instantiate<Enemy>(zombieTemplate, parent.Get()); },
        [](Enemy* enemy) { enemy->gameObject()->SetActive(true); },
        [this](Enemy* enemy) { OnReleaseZombie(enemy); },
        [](Enemy* enemy) { engine::Object::Destroy(enemy->gameObject()); }, true, poolCapacity, poolMaximum);
}

int EnemySpawner::KillMoney(int tier) {
    switch (tier) {
        // -1 is the tier SpawnZombie gives to kinds whose key starts with 4 or 5. A tier without a
        // case earns nothing.
        case -1:
            return 10;
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 5;
        default:
            return 0;
    }
}

// Day 1 and every fifth day (5, 10, 15) are never dense; the other days only may be, by the roll
// in SpawnRoutine.
bool EnemySpawner::IsDenseDay(int level) { return level != 1 && level % 5 != 0; }

void EnemySpawner::StartSpawn(const LevelData& levelData, int level) {
    // One wave at a time: a second Fight during a wave starts nothing.
    if (waveRunning_) return;
    // Both flags are set before the routine starts, since its final check ends the wave only while
    // waveRunning_ is true, even when nothing could be spawned.
    waveRunning_ = true;
    spawningDone_ = false;
    onStageStart->Invoke();
    StartCoroutine(SpawnRoutine(levelData.tier, levelData.amount, level));
    Sound::PlaySFX("zombie");
}

// The lists are taken by value because the coroutine outlives the call that started it. Amounts of
// 2 and 1 for kinds A and B spawn as A, B, A.
engine::Routine EnemySpawner::SpawnRoutine(std::vector<std::string> tiers, std::vector<std::int32_t> amounts,
                                           int level) {
    // On a day that allows it, about one wave in three is dense: a single centre is drawn for the
    // whole wave and every zombie appears around it.
    const bool dense = IsDenseDay(level) && engine::Random::value() < 0.33f;
    engine::Vector3 clusterCenter = engine::Vector3::zero();
    if (dense) {
        clusterCenter = {engine::Random::Range(-spawnAreaSize.x / 2.0f, spawnAreaSize.x / 2.0f), 0.0f,
                         engine::Random::Range(-spawnAreaSize.y / 2.0f, spawnAreaSize.y / 2.0f)};
    }
    std::vector<std::int32_t> left = amounts;
    // A kind without an amount gets 0 and surplus amounts are cut. Negative amounts are left out
    // of the total as well, so totalLeft reaches 0 exactly when no kind has any left.
    left.resize(tiers.size(), 0);
    long totalLeft = 0;
    for (const std::int32_t count : left) totalLeft += count > 0 ? count : 0;
    const float delay = SavedFlag(Fenn::Key_Save::tutorial) ? tutorialSpawnDelay : spawnDelay;
    size_t index = 0;
    while (totalLeft > 0 && !tiers.empty()) {
        if (left[index] > 0) {
            if (SpawnZombie(tiers[index], level, CalcualteSpawnOffset(dense, clusterCenter))) {
                --left[index];
                --totalLeft;
                // Counted before the wait, so a zombie that dies during the delay finds itself
                // already in amount.
                ++amount;
                co_await engine::Wait::Seconds(delay);
            } else {
                // A kind that cannot be spawned is dropped, so the loop always ends.
                totalLeft -= left[index];
                left[index] = 0;
            }
        }
        index = (index + 1) % tiers.size();
    }
    // Set one delay after the last spawn. If the last zombie is cleared within that delay,
    // OnZombieDeath does not end the wave, and the check below does.
    spawningDone_ = true;
    // Every zombie of the row may already be gone (or none could be spawned).
    if (waveRunning_ && amount <= 0) {
        // Cleared before the event, so the other ending check cannot raise it again and a listener
        // may start the next wave at once.
        waveRunning_ = false;
        onStageEnd->Invoke();
    }
}

engine::Vector3 EnemySpawner::CalcualteSpawnOffset(bool denseSpawn,
                                                   const engine::Vector3& clusterCenter) const {
    if (denseSpawn) {
        // Up to 1 unit from the centre on each ground axis.
        return clusterCenter +
               engine::Vector3(engine::Random::Range(-1.0f, 1.0f), 0.0f, engine::Random::Range(-1.0f, 1.0f));
    }
    return {engine::Random::Range(-spawnAreaSize.x / 2.0f, spawnAreaSize.x / 2.0f), 0.0f,
            engine::Random::Range(-spawnAreaSize.y / 2.0f, spawnAreaSize.y / 2.0f)};
}

// Models are pooled by template name, one pool for each, made at first use. The name is stamped on
// every copy so that OnReleaseZombie can find the pool it came from.
engine::GameObject* EnemySpawner::TakeModel(const engine::Prefab& model) {
    auto found = zombieModelPools.find(model.name());
    if (found == zombieModelPools.end()) {
        auto pool = std::make_unique<engine::ObjectPool<engine::GameObject>>(
            [model]() -> engine::GameObject* {
                engine::GameObject* copy = engine::Instantiate(model);
                copy->AddComponent<ZombieModelReference>()->templateName = model.name();
                return copy;
            },
            [](engine::GameObject* go) { go->SetActive(true); },
            [](engine::GameObject* go) { go->SetActive(false); },
            [](engine::GameObject* go) { engine::Object::Destroy(go); }, true, poolCapacity, poolMaximum);
        found = zombieModelPools.emplace(model.name(), std::move(pool)).first;
    }
    return found->second->Get();
}

bool EnemySpawner::SpawnZombie(const std::string& tier, int level, const engine::Vector3& spawnOffset) {
    const auto& database =
        PublisherSample::IsPlayerSample(PublisherSample::newZombies) ? zombieDatabaseNEW : zombieDatabase;
    const ZombieData* data = database ? database->GetZombieDataByKey(tier) : nullptr;
    // Returning false makes SpawnRoutine drop the rest of this kind, so the error is logged once
    // for the kind in a wave, not once per zombie.
    if (!data) {
        engine::Debug::LogError("EnemySpawner: no zombie kind has the key \"" + tier +
                                "\"; it is not spawned.");
        return false;
    }
    Enemy* enemy = zombiePool_->Get();
    if (!enemy) return false;
    engine::Transform* body = enemy->transform();
    if (const engine::Prefab* modelTemplate = data->GetRandomZombie()) {
        if (engine::GameObject* model = TakeModel(*modelTemplate)) {
            model->transform()->SetParent(body, false);
            model->transform()->SetLocalPosition(engine::Vector3::zero());
            model->transform()->SetLocalRotation(engine::Quaternion::identity());
        }
    }
    if (auto* collider = enemy->gameObject()->GetComponent<engine::BoxCollider>()) {
        // The centre's height is half the box's height, so the box always stands on the body's
        // origin: a = 2 gives centre 2 and height 4, reaching from 0 to 4.
        const float a = data->key == "4" || data->key == "5" ? 2.0f : 1.0f;
        collider->SetCenter({0.0f, a, -0.2f});
        collider->SetSize({a, 2.0f * a, 1.0f});
    }
    body->SetPosition((spawnPosition ? spawnPosition->position() : engine::Vector3::zero()) + spawnOffset);
    // The key's first digit is the tier, so "3" gives 3. Keys starting with 4 or 5 show the banner
    // and become -1, which KillMoney pays with 10.
    int zombieTier = data->key[0] - '0';
    if (data->key[0] == '4' || data->key[0] == '5') {
        if (BossWaveBanner* banner = BossWaveBanner::Instance->Get()) banner->Show();
        zombieTier = -1;
    }
    enemy->Initialize(data->hp, data->speed, data->dmg, data->loot, zombieTier, level);
    // Bodies are reused, so each Add needs its Remove, in OnZombieDeath or ResetEnemies; a
    // leftover handler would count the next death twice.
    enemy->onDeath.Add(this, &EnemySpawner::OnZombieDeath);
    zombies.emplace_back(enemy);
    return true;
}

void EnemySpawner::OnZombieDeath(Enemy* enemy) {
    --amount;
    ++TotalKills;
    TotalMoney += KillMoney(enemy->Tier());
    enemy->onDeath.Remove(this, &EnemySpawner::OnZombieDeath);
    zombiePool_->Release(enemy);
    // The wave ends once, when its row is spawned and its last zombie is gone.
    if (amount <= 0 && spawningDone_ && waveRunning_) {
        waveRunning_ = false;
        onStageEnd->Invoke();
    }
}

void EnemySpawner::OnReleaseZombie(Enemy* enemy) {
    engine::Transform* body = enemy->transform();
    // Backwards, because moving a child to another parent shortens the list being walked.
    for (int i = body->childCount() - 1; i >= 0; --i) {
        engine::Transform* child = body->GetChild(i);
        engine::GameObject* go = child->gameObject();
        // Children tagged "Effect" belong to the body and stay on it for its next use.
        if (go->CompareTag("Effect")) continue;
        child->SetParent(parent.Get(), true);
        const auto* reference = go->GetComponent<ZombieModelReference>();
        const auto pool = reference ? zombieModelPools.find(reference->templateName) : zombieModelPools.end();
        if (pool != zombieModelPools.end()) {
            // Hidden or not: a model its death hid (a reset before its body was cleared) would
            // otherwise be neither in its pool nor destroyed, and a new one made for every such death.
            pool->second->Release(go);
        } else {
            engine::Object::Destroy(go);
        }
    }
    enemy->gameObject()->SetActive(false);
}

// Zombies already in the yard stay subscribed, so their deaths still add to the kills and money,
// but with waveRunning_ false they cannot raise onStageEnd.
void EnemySpawner::StopSpawning() {
    StopAllCoroutines();
    spawningDone_ = true;
    waveRunning_ = false;
}

void EnemySpawner::ResetEnemies() {
    // Zombies still in the yard go back to their pools, so no copy leaks per run.
    for (const auto& ref : zombies) {
        Enemy* enemy = ref.Get();
        // A reused body can be listed more than once in zombies. Its first release deactivates it,
        // so this check also keeps it from being released twice.
        if (!enemy || !enemy->gameObject()->activeSelf()) continue;
        // Unsubscribed before the release, so a zombie taken away by a reset is not booked as a
        // kill.
        enemy->onDeath.Remove(this, &EnemySpawner::OnZombieDeath);
        enemy->RestorePose();
        zombiePool_->Release(enemy);
    }
    TotalKills = 0;
    TotalMoney = 0;
    amount = 0;
    zombies.clear();
    StopSpawning();
}

void EnemySpawner::KillAll() {
    for (size_t i = 0; i < zombies.size(); ++i) {
        Enemy* enemy = zombies[i].Get();
        // Inactive bodies are back in the pool and dead ones are already on their way out; both
        // are skipped so that no death is paid twice.
        if (enemy && enemy->gameObject()->activeSelf() && !enemy->IsDead()) enemy->Die(true);
    }
}
