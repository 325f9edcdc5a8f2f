// The real game scene played through the pointer: menu Fight, the between-days Fight, taps at the
// points where the camera shows the zombies.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "framework/core/Startup.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/HealthController.h"
#include "game/battle/LevelController.h"
#include "game/battle/MoneyController.h"
#include "game/shooting/TapInputController.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"
#include "sdk/analytics/AppMetrica.h"
#include "tests/common/EngineTest.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

class BattleScene : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetScreenSize(540, 960);
        engine::PlayerPrefs::UseFile(scratchFolder() / "prefs.sqlite3");
        LaunchGame(SoundSynth::LoadFile(ContentFolder() / "recipes/sounds.json"));
        ASSERT_TRUE(driver.RunUntil([] { return Fenn::Startup::loaded(); }, 120));
        Frames(2);
        level = GameObject::Find("Controllers")->GetComponent<LevelController>();
        spawner = GameObject::Find("EnemySpawner")->GetComponent<EnemySpawner>();
    }

    // The living zombie nearest the wall that the camera shows, or null.
    Enemy* NearestToWall() const {
        Enemy* best = nullptr;
        for (const auto& ref : spawner->zombies) {
            Enemy* enemy = ref.Get();
            if (!enemy || enemy->IsDead() || !enemy->gameObject()->activeInHierarchy()) continue;
            const Vector3 p = engine::Camera::main()->WorldToScreenPoint(Centre(enemy));
            if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > 540.0f || p.y > 960.0f) continue;
            if (!best || enemy->transform()->position().z + (enemy->IsOnWall() ? 10.0f : 0.0f) >
                             best->transform()->position().z + (best->IsOnWall() ? 10.0f : 0.0f)) {
                best = enemy;
            }
        }
        return best;
    }
    static Vector3 Centre(const Enemy* enemy) {
        return enemy->transform()->position() + Vector3(0.0f, 1.0f, -0.2f);
    }

    void TapZombie(const Enemy* enemy) {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(Centre(enemy));
        TapAt({p.x, p.y});
    }

    // Taps zombies, nearest to the wall first, until the day's wave is over or the time is up.
    void FightUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0.0; t < seconds && !done(); t += 0.25) {
            if (Enemy* target = NearestToWall()) TapZombie(target);
            Step(0.2);
        }
    }

    // The level events the analytics SDK wrote to its file, as "name level".
    static std::vector<std::string> LevelEvents() {
        engine::Application::RaiseQuit();  // the SDK sends its buffer on quit
        std::ifstream file(engine::UserDataFolder() / AppMetrica::FileName());
        std::vector<std::string> events;
        for (std::string line; std::getline(file, line);) {
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_discarded() || !json.contains("name")) continue;
            const std::string name = json["name"];
            if (name.rfind("level_", 0) != 0) continue;
            events.push_back(name + " " + json["parameters"].value("level", std::string("?")));
        }
        return events;
    }

    // The battle shop opens with a run and after every day; these tests play without traps.
    void CloseShop() {
        Step(1.0);  // its cards grow in while its buttons wait
        Click(GameObject::Find("Shop Close Button")->transform());
        Step(0.5);
    }

    LevelController* level = nullptr;
    EnemySpawner* spawner = nullptr;
};

TEST_F(BattleScene, TheFirstDayIsWonByTappingItsZombies) {
    engine::LogCapture log;
    int shots = 0;
    GameAssets::Scripts::Controllers::TapInputController::onShot->Add([&shots] { ++shots; });
    int levelEnds = 0;
    LevelController::onLevelEnd->Add([&levelEnds] { ++levelEnds; });

    Click(GameObject::Find("Menu Fight Button")->transform());
    Step(1.0);
    CloseShop();
    ASSERT_TRUE(level->fightButton->gameObject()->activeInHierarchy());
    // The trash bin belongs to the time between days, like the Fight button.
    GameObject* bin = GameObject::FindWithTag("TrashBin");
    ASSERT_NE(bin, nullptr);
    Click(level->fightButton);
    EXPECT_FALSE(level->fightButton->gameObject()->activeSelf());
    EXPECT_FALSE(bin->activeSelf());

    FightUntil([this] { return level->Level() == 1; }, 90.0);
    ASSERT_EQ(level->Level(), 1);
    // Day 1 is six of the smallest kind; every one was shot down before it reached the top.
    EXPECT_EQ(spawner->TotalKills, 6);
    EXPECT_EQ(spawner->TotalMoney, 0);
    EXPECT_EQ(HealthController::Instance->Get()->health, 10);
    EXPECT_EQ(MoneyController::Instance->Get()->money, 100 + 6 * 5);
    EXPECT_GE(shots, 6);
    EXPECT_EQ(level->daysText->text(), "2");

    // The camera comes back, the Fight button returns and the next day can start.
    Step(1.0);
    CloseShop();
    EXPECT_EQ(levelEnds, 1);
    EXPECT_TRUE(level->fightButton->gameObject()->activeInHierarchy());
    EXPECT_TRUE(level->fightButton->interactable());
    EXPECT_TRUE(bin->activeInHierarchy());
    EXPECT_TRUE(log.Texts(engine::LogType::Error).empty());

    // The day's analytics carry its 1-based number; the next day starts as day 2.
    Click(level->fightButton);
    const std::vector<std::string> events = LevelEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"level_started 1", "level_completed 1", "level_started 2"}));
}

TEST_F(BattleScene, ZombiesThatReachTheTopHurtTheBaseUntilItFallsOnce) {
    int stageEnds = 0;
    EnemySpawner::onStageEnd->Add([&stageEnds] { ++stageEnds; });
    Click(GameObject::Find("Menu Fight Button")->transform());
    Step(1.0);
    CloseShop();
    Click(level->fightButton);
    // Nobody shoots: six zombies of 1 damage reach the top of the wall.
    ASSERT_TRUE(driver.RunUntil([this] { return spawner->TotalKills == 6; }, 60 * 120));
    HealthController* health = HealthController::Instance->Get();
    EXPECT_EQ(health->health, 4);
    EXPECT_FALSE(health->IsRunOver());
    EXPECT_EQ(level->Level(), 1);
    EXPECT_EQ(MoneyController::Instance->Get()->money, 100);  // no loot for a zombie that got through

    // Day 2 is seven zombies: the base falls at the fourth, once, and the day never ends.
    Step(1.0);
    CloseShop();
    Click(level->fightButton);
    ASSERT_TRUE(driver.RunUntil([health] { return health->IsRunOver(); }, 60 * 120));
    Step(40.0);
    EXPECT_EQ(health->health, 0);
    EXPECT_EQ(stageEnds, 1);
    EXPECT_EQ(level->Level(), 1);
    EXPECT_FALSE(spawner->IsWaveRunning());
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"level_started 1", "level_completed 1",
                                                       "level_started 2", "level_failed 2"}));
}

}  // namespace
}  // namespace content
