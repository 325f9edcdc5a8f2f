// A wave fighting through placed traps must not allocate in steady state: their hits, sounds, effects,
// bolts, damage numbers and counters all reuse what the first seconds of the wave made.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/prefabs/ZombiePrefabs.h"
#include "content/scenes/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/menu/Sound.h"
#include "game/traps/GridSystem.h"
#include "game/traps/ShopController.h"
#include "game/traps/Trap.h"
#include "game/traps/TrapData.h"
#include "game/traps/TrapDataDatabase.h"
#include "game/traps/TrapStats.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"
#include "game/zombies/ZombieDatabase.h"
#include "tests/alloc/CountingAllocator.h"
#include "tests/common/BattleCrowd.h"
#include "tests/common/EngineTest.h"

namespace {

class BattleAllocation : public engine::testing::EngineTest {};

TEST_F(BattleAllocation, AWaveAmongTrapsAllocatesNothingPerFrame) {
    driver.SetScreenSize(540, 960);
    {
        engine::BuildScope scope;
        content::BuildGameScene(
            content::SoundSynth::LoadFile(content::ContentFolder() / "recipes/sounds.json"));
    }
    Frames(2);
    // The lower rows of the wall, where the wave climbs first: spikes, nail boards, blades, ice, tesla
    // coils and flamethrowers, each with its own sound and effect.
    engine::testing::PlaceTrapRows(4, {6, 3, 4, 5, 7});
    EnemySpawner* spawner = engine::testing::StartToughWave({"0", "1"}, {40, 40});
    // Without its top the wall goes on for ever: a zombie past the trap rows is set back down the face,
    // so the wave keeps climbing through them.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            for (const auto& zombie : spawner->zombies) {
                engine::Transform* t = zombie ? zombie->transform() : nullptr;
                if (t && t->position().y > 0.6f) t->SetPosition(t->position() - engine::Vector3(0, 2.0f, 0));
            }
            Frames(1);
        }
    };
    frames(60 * 60);  // warm-up: the whole wave is out and every pool has its size

    const float damageBefore = Fenn::TrapStats::TotalDamage();
    const long before = engine::testing::AllocationCount();
    frames(60 * 10);
    EXPECT_EQ(engine::testing::AllocationCount() - before, 0) << "allocations over 600 frames of a wave among traps";
    EXPECT_GT(Fenn::TrapStats::TotalDamage(), damageBefore) << "the traps fought while they were counted";
    EXPECT_GT(Sound::instance->Get()->activeSfx.size(), 2u) << "the traps' sounds played";
}

}  // namespace
