// The white flash of a hit on the real zombies of the game scene, shot the way a player shoots them.
#include "game/zombies/HitFlash.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/Startup.h"
#include "game/battle/LevelController.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"
#include "game/zombies/Health.h"
#include "tests/common/EngineTest.h"
#include "tests/content/GameLaunch.h"

namespace content {
namespace {

using engine::GameObject;
using engine::MeshRenderer;

class HitFlashes : public testing::GameLaunchTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetScreenSize(540, 960);
        LaunchOnPrefs();
        if (HasFatalFailure()) return;
        Frames(2);
        level = GameObject::Find("Controllers")->GetComponent<LevelController>();
        spawner = GameObject::Find("EnemySpawner")->GetComponent<EnemySpawner>();

        Click(GameObject::Find("Menu Fight Button")->transform());
        Step(2.0);  // the battle shop's cards grow in while its buttons wait
        Click(GameObject::Find("Shop Close Button")->transform());
        Step(0.5);
        Click(level->fightButton);
    }

    // The first zombie of the day once the camera shows it.
    Enemy* ZombieInView() {
        Enemy* seen = nullptr;
        driver.RunUntil(
            [&] {
                for (const auto& ref : spawner->zombies) {
                    Enemy* enemy = ref.Get();
                    if (!enemy || !enemy->gameObject()->activeInHierarchy()) continue;
                    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(Centre(enemy));
                    if (p.z > 0.0f && p.x > 20.0f && p.x < 520.0f && p.y > 200.0f && p.y < 940.0f)
                        seen = enemy;
                }
                return seen != nullptr;
            },
            60 * 30);
        return seen;
    }
    static engine::Vector3 Centre(const Enemy* enemy) {
        return enemy->transform()->position() + engine::Vector3(0.0f, 1.0f, -0.2f);
    }

    // Taps the zombie and runs frames until the bullet has hurt it.
    bool ShootAndWaitForTheHit(Enemy* enemy) {
        const float before = enemy->health()->CurrentHP();
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(Centre(enemy));
        TapAt({p.x, p.y});
        return driver.RunUntil([&] { return enemy->health()->CurrentHP() < before; }, 120);
    }

    // The renderers of the model the body wears (the part the pool moves between bodies).
    static std::vector<MeshRenderer*> ModelRenderers(const Enemy* enemy) {
        std::vector<MeshRenderer*> renderers;
        if (auto* model = enemy->gameObject()->GetComponentInChildren<engine::Animator>(true))
            model->gameObject()->GetComponentsInChildren(renderers, true);
        return renderers;
    }
    static float Tint(const MeshRenderer* renderer) { return renderer->propertyBlock().GetColor("_Tint").a; }

    LevelController* level = nullptr;
    EnemySpawner* spawner = nullptr;
};

TEST_F(HitFlashes, AHitTintsTheWholeZombieWhiteForATenthOfASecond) {
    Enemy* zombie = ZombieInView();
    ASSERT_NE(zombie, nullptr);
    const std::vector<MeshRenderer*> parts = ModelRenderers(zombie);
    ASSERT_GE(parts.size(), 6u) << "head, torso, arms and legs";
    for (const MeshRenderer* part : parts) EXPECT_EQ(Tint(part), 0.0f) << "untouched zombies are not tinted";

    ASSERT_TRUE(ShootAndWaitForTheHit(zombie));
    for (const MeshRenderer* part : parts) EXPECT_GT(Tint(part), 0.5f) << part->gameObject()->name;
    Step(0.05);
    EXPECT_GT(Tint(parts[0]), 0.5f) << "still flashing halfway";
    Step(0.1);
    for (const MeshRenderer* part : parts) EXPECT_EQ(Tint(part), 0.0f) << part->gameObject()->name;
}

TEST_F(HitFlashes, AZombieTakenOffTheYardMidFlashComesBackUntinted) {
    Enemy* zombie = ZombieInView();
    ASSERT_NE(zombie, nullptr);
    const std::vector<MeshRenderer*> parts = ModelRenderers(zombie);
    ASSERT_TRUE(ShootAndWaitForTheHit(zombie));
    ASSERT_GT(Tint(parts[0]), 0.0f);

    // The run ends with the flash still on: bodies and models go back to their pools at once.
    spawner->ResetEnemies();
    for (const MeshRenderer* part : parts) EXPECT_EQ(Tint(part), 0.0f) << part->gameObject()->name;

    // The next zombies come from the same pools, untinted, and flash again when hit.
    spawner->StartSpawn(LevelData{1, {3}, {"0"}}, 0);
    Enemy* again = ZombieInView();
    ASSERT_NE(again, nullptr);
    for (const auto& ref : spawner->zombies) {
        if (!ref || !ref->gameObject()->activeInHierarchy()) continue;
        for (const MeshRenderer* part : ModelRenderers(ref.Get())) EXPECT_EQ(Tint(part), 0.0f);
    }
    ASSERT_TRUE(ShootAndWaitForTheHit(again));
    EXPECT_GT(Tint(ModelRenderers(again)[0]), 0.5f);
}

}  // namespace
}  // namespace content
