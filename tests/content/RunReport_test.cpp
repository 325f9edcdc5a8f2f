// The run report in the real game scene: the shots the player fires and the bullets that hit are
// counted from the menu's Fight on; the end window's report page shows them with the traps' damage
// and the best day.
#include <gtest/gtest.h>

#include <string>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/Startup.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/EndWindow.h"
#include "game/battle/HealthController.h"
#include "game/battle/LevelController.h"
#include "game/battle/RunReport.h"
#include "game/battle/RunReportPage.h"
#include "game/traps/TrapStats.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"
#include "tests/common/EngineTest.h"
#include "tests/content/GameLaunch.h"

namespace content {
namespace {

using engine::GameObject;

TEST(RunReportPageFigures, TheTypesThatDealtMostComeFirstAndAccuracyIsRounded) {
    Fenn::TrapStats::ResetRun();
    Fenn::TrapStats::AddDamage(4, 0, 30.0f);
    Fenn::TrapStats::AddDamage(2, 0, 50.0f);
    Fenn::TrapStats::AddDamage(2, 1, 25.0f);  // the grades of a type add up
    Fenn::TrapStats::AddDamage(9, 2, 30.0f);  // a tie keeps the lower type first
    Fenn::TrapStats::AddDamage(1, 0, 5.0f);
    using Line = RunReportPage::Line;
    EXPECT_EQ(RunReportPage::TopTypes(3), (std::vector<Line>{{2, 75.0f}, {4, 30.0f}, {9, 30.0f}}));
    EXPECT_EQ(RunReportPage::TopTypes(9).size(), 4u);
    Fenn::TrapStats::ResetRun();
    EXPECT_TRUE(RunReportPage::TopTypes(5).empty());

    const struct {
        int hits, shots;
        const char* text;
    } cases[] = {{0, 0, "0% (0/0)"}, {1, 3, "33% (1/3)"}, {2, 3, "67% (2/3)"}, {12, 12, "100% (12/12)"}};
    for (const auto& entry : cases) EXPECT_EQ(RunReportPage::AccuracyText(entry.hits, entry.shots), entry.text);
}

class RunReportScene : public testing::GameLaunchTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetScreenSize(540, 960);
        LaunchOnPrefs();
        if (HasFatalFailure()) return;
        for (auto key : {Fenn::Key_Save::tutorial, Fenn::Key_Save::tutorialGun, Fenn::Key_Save::tutorialTrap})
            Fenn::Saves::Bool[key].SetValue(false);
        Frames(2);
        level = GameObject::Find("Controllers")->GetComponent<LevelController>();
        spawner = GameObject::Find("EnemySpawner")->GetComponent<EnemySpawner>();
        health = GameObject::Find("Controllers")->GetComponent<HealthController>();
        end = health->endWindow.Get();
        page = end->reportPage.Get();
    }

    void ClickNamed(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        Click(go->transform());
    }

    // A run whose first day falls to a zombie at the top, after the player shot at the first ones.
    void LoseTheFirstDay(int shotsWanted) {
        ClickNamed("Menu Fight Button");
        Step(2.0);
        ClickNamed("Shop Close Button");
        Step(0.5);
        Click(level->fightButton);
        for (double t = 0.0; t < 60.0 && RunReport::shots() < shotsWanted; t += 0.25) {
            if (Enemy* target = AnyZombie()) {
                const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(
                    target->transform()->position() + engine::Vector3(0.0f, 1.0f, -0.2f));
                TapAt({p.x, p.y});
            }
            Step(0.2);
        }
        health->health = 1;
        ASSERT_TRUE(driver.RunUntil([this] { return end->IsOpen(); }, 60 * 120));
        Step(1.5);  // the window's appear, while its buttons wait
    }
    // A living zombie the camera shows.
    Enemy* AnyZombie() const {
        for (const auto& ref : spawner->zombies) {
            Enemy* enemy = ref.Get();
            if (!enemy || enemy->IsDead() || !enemy->gameObject()->activeInHierarchy()) continue;
            const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(enemy->transform()->position());
            if (p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= 540.0f && p.y <= 960.0f) return enemy;
        }
        return nullptr;
    }

    LevelController* level = nullptr;
    EnemySpawner* spawner = nullptr;
    HealthController* health = nullptr;
    EndWindow* end = nullptr;
    RunReportPage* page = nullptr;
};

TEST_F(RunReportScene, TheEndWindowsReportPageShowsTheRunsOwnCounters) {
    ASSERT_NE(page, nullptr);
    LoseTheFirstDay(3);
    EXPECT_FALSE(page->IsShown()) << "the window opens on its summary";
    const int shots = RunReport::shots();
    EXPECT_GE(shots, 3);
    EXPECT_LE(RunReport::hits(), shots);

    ClickNamed("Report Button");
    ASSERT_TRUE(page->IsShown());
    // Over everything the window's body holds, the labels added to it after the page too.
    const engine::Transform* body = page->page->transform()->parent();
    EXPECT_EQ(body->GetChild(body->childCount() - 1), page->page->transform());
    EXPECT_EQ(page->accuracyText->text(), RunReportPage::AccuracyText(RunReport::hits(), shots));
    EXPECT_EQ(page->bestDayText->text(), "1");
    // No trap was placed: the page says so instead of empty rows.
    EXPECT_TRUE(page->noTraps->activeSelf());
    for (const auto& row : page->rows) EXPECT_FALSE(row->activeSelf());

    // The page covers the summary's buttons: Back, then Continue.
    ClickNamed("Report Back Button");
    EXPECT_FALSE(page->IsShown());
    ClickNamed("Continue Button");
    Step(3.0);

    // The next run starts its counters afresh.
    ClickNamed("Menu Fight Button");
    Frames(2);
    EXPECT_EQ(RunReport::shots(), 0);
    EXPECT_EQ(RunReport::hits(), 0);
}

}  // namespace
}  // namespace content
