// The battle's per-frame cost: 500 zombies walking and climbing, about 100 bullets in flight and the
// damage numbers pooled, with a count of heap allocations per frame once the wave is under way (it
// must stay at zero). And the simulator's speed: game seconds per real second of a 10-day bot run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/zd-sim/Bot.h"
#include "content/ContentFolder.h"
#include "engine/audio/SilentAudioDevice.h"
#include "content/audio/SoundSynth.h"
#include "content/prefabs/ZombiePrefabs.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "framework/core/Startup.h"
#include "game/battle/HealthController.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/TapInputController.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"
#include "game/zombies/ZombieDatabase.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/common/BattleCrowd.h"

namespace {
std::atomic<long> allocations{0};
}

// Not inlined: seen through, the counting new (malloc) and delete (free) read as a mismatch to the compiler.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using GameAssets::Scripts::Controllers::TapInputController;

// A wave of count tough zombies, the four tiers in equal shares, that never leaves the wall.
EnemySpawner* StartWave(int count) {
    return engine::testing::StartToughWave({"0", "1", "2", "3"},
                                           {count / 4, count / 4, count / 4, count - 3 * (count / 4)});
}


void BM_BattleFrame(benchmark::State& state) {
    engine::Engine::ResetProcessState();
    // The game's sound output keeps nothing; the engine's null device would write down every play.
    engine::AudioDevice::Install(std::make_unique<engine::SilentAudioDevice>());
    engine::HeadlessDriver driver;
    driver.SetScreenSize(540, 960);
    {
        engine::BuildScope scope;  // as a scene load builds it: every field set before anything wakes
        content::BuildGameScene(
            content::SoundSynth::LoadFile(content::ContentFolder() / "recipes/sounds.json"));
    }
    driver.Frames(2);
    auto* tap = engine::GameObject::Find("Controllers")->GetComponent<TapInputController>();
    EnemySpawner* spawner = StartWave(static_cast<int>(state.range(0)));
    engine::Camera* camera = engine::Camera::main();
    size_t next = 0;
    long shots = 0;
    long hits = 0;
    TapInputController::onShot->Add([&shots] { ++shots; });
    GameAssets::Scripts::Main::Bullet::onHit->Add([&hits] { ++hits; });
    const int tapsPerFrame = static_cast<int>(state.range(1));
    auto fire = [&] {
        for (int i = 0; i < tapsPerFrame && !spawner->zombies.empty(); ++i) {
            Enemy* enemy = spawner->zombies[next++ % spawner->zombies.size()].Get();
            const engine::Vector3 p = camera->WorldToScreenPoint(enemy->transform()->position());
            tap->ProcessTap({p.x, p.y});
        }
    };
    // Without its top the wall goes on for ever: a zombie past the real wall's height is set back down
    // its face, so the wave keeps climbing the same stretch and the bullets' flights (and with them the
    // bullets and damage texts in the air) stay as long as in a battle.
    constexpr float kWallTop = 3.6f;
    constexpr float kStretch = 2.5f;
    auto keepOnTheWall = [&] {
        for (const auto& zombie : spawner->zombies) {
            engine::Transform* t = zombie ? zombie->transform() : nullptr;
            if (!t) continue;
            const engine::Vector3 p = t->position();
            if (p.y > kWallTop) t->SetPosition({p.x, p.y - kStretch, p.z});
        }
    };
    // Warm-up: the whole wave is out, many zombies climb, the pools have their sizes.
    for (int i = 0; i < 60 * 90; ++i) {
        fire();
        keepOnTheWall();
        driver.Frame();
    }
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        fire();
        keepOnTheWall();
        driver.Frame();
        ++frames;
    }
    const long after = allocations.load();  // before the counters' own map entries
    int climbing = 0;
    float highest = 0.0f;
    for (const auto& zombie : spawner->zombies) {
        climbing += zombie && zombie->IsOnWall();
        if (zombie) highest = std::max(highest, zombie->transform()->position().y);
    }
    state.counters["highest"] = highest;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(frames));
    state.counters["zombies"] = static_cast<double>(spawner->zombies.size());
    state.counters["climbing"] = climbing;
    state.counters["bullets_made"] = tap->bulletsMade();
    state.counters["shots"] = shots;
    state.counters["hits"] = hits;
    engine::Engine::ResetProcessState();
}
// Zombies, and taps: none, or two a frame (about a hundred bullets in the air and their damage numbers).
BENCHMARK(BM_BattleFrame)
    ->Args({60, 0})
    ->Args({60, 2})
    ->Args({500, 0})
    ->Args({500, 2})
    ->Unit(benchmark::kMillisecond);

// The whole game booted headless and played by the simulator's bot for ten days.
void BM_SimulatorTenDays(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine::ResetProcessState();
        engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
        content::LaunchGame(content::SoundSynth::LoadFile(content::ContentFolder() / "recipes/sounds.json"));
        engine::HeadlessDriver driver;
        const auto start = std::chrono::steady_clock::now();
        driver.RunUntil([] { return Fenn::Startup::loaded(); }, 600);
        sim::Bot bot(driver);
        bot.Play(10, 60 * 60 * 60);
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["game_s_per_real_s"] = engine::Time::timeAsDouble() / real;
        state.counters["days"] = bot.runs().empty() ? 0 : bot.runs().back().days;
        state.counters["game_s"] = engine::Time::timeAsDouble();
    }
    engine::Engine::ResetProcessState();
}
BENCHMARK(BM_SimulatorTenDays)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

#include "engine/math/Quaternion.h"
#include "game/traps/GridSystem.h"
#include "game/traps/ShopController.h"
#include "game/traps/Trap.h"
#include "game/traps/TrapData.h"
#include "game/traps/TrapDataDatabase.h"
#include "game/traps/TrapStats.h"

// The battle's game logic with a full grid: 100 one-cell traps of five kinds (blades, nail boards, ice
// crystals, tesla coils, flamethrowers) at mixed grades, locked for the wave, over 500 zombies climbing
// through them. Allocations per frame once the wave is under way must stay at zero.
void BM_BattleFrameTraps(benchmark::State& state) {
    engine::Engine::ResetProcessState();
    // The game's sound output keeps nothing; the engine's null device would write down every play.
    engine::AudioDevice::Install(std::make_unique<engine::SilentAudioDevice>());
    engine::HeadlessDriver driver;
    driver.SetScreenSize(540, 960);
    {
        engine::BuildScope scope;
        content::BuildGameScene(
            content::SoundSynth::LoadFile(content::ContentFolder() / "recipes/sounds.json"));
    }
    driver.Frames(2);
    const int placed = engine::testing::PlaceTrapRows(10, {3, 6, 4, 5, 7});
    EnemySpawner* spawner = StartWave(static_cast<int>(state.range(0)));
    // Warm-up: the whole wave is out and climbing through the traps, every pool at its size.
    for (int i = 0; i < 60 * 90; ++i) driver.Frame();
    const float damageBefore = Fenn::TrapStats::TotalDamage();
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        driver.Frame();
        ++frames;
    }
    const long after = allocations.load();  // before the counters' own map entries
    int climbing = 0;
    for (const auto& zombie : spawner->zombies) climbing += zombie && zombie->IsOnWall();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(frames));
    state.counters["traps"] = placed;
    state.counters["zombies"] = static_cast<double>(spawner->zombies.size());
    state.counters["climbing"] = climbing;
    // The damage numbers the crowd keeps in the air: what the scene's text pool is sized for.
    if (engine::GameObject* texts = engine::GameObject::Find("DamageTextSpawner"))
        state.counters["damage_texts"] = texts->transform()->childCount();
    state.counters["trap_damage_per_frame"] =
        static_cast<double>(Fenn::TrapStats::TotalDamage() - damageBefore) / static_cast<double>(frames);
    engine::Engine::ResetProcessState();
}
BENCHMARK(BM_BattleFrameTraps)->Arg(500)->Unit(benchmark::kMillisecond);
