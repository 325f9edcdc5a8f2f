/*
 * Drives a run through its days. StartGame resets the run's state and brings the camera to the
 * yard; StartLevel sends out a wave, and the spawner's onStageEnd calls EndLevel, which counts the
 * day and returns to the yard. ResetLevel leads back to the main menu. dayRunning_ pairs each
 * start with one end, and the steps that must wait for the camera sit in its completion callbacks.
 */
#include "game/battle/LevelController.h"

#include <string>

#include "game/battle/CameraController.h"
#include "game/battle/HealthController.h"
#include "game/battle/LevelEvents.h"
#include "game/battle/LevelsDatabase.h"
#include "game/battle/MoneyController.h"
#include "game/battle/PublisherSample.h"
#include "game/menu/RandomMover.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/menu/Sound.h"
#include "game/shooting/TapInputController.h"
#include "game/traps/ShopController.h"
#include "game/traps/TrapStats.h"
#include "game/zombies/EnemySpawner.h"

namespace {
constexpr int firstAidUpgrade = 1;
}

void LevelController::Initialize() {
    level = 0;
    dayRunning_ = false;
    ShowDay();
    // Subscribed on a static event, so OnDestroy has to remove it or the event would keep a
    // handler for a destroyed controller.
    EnemySpawner::onStageEnd->Add(this, &LevelController::EndLevel);
}

void LevelController::OnDestroy() { EnemySpawner::onStageEnd->Remove(this, &LevelController::EndLevel); }

void LevelController::ShowDay() {
    if (daysText) daysText->SetText(std::to_string(level + 1));
}

void LevelController::StartGame() {
    if (mainMenuCanvas) mainMenuCanvas->SetActive(false);
    if (randomMover) randomMover->InterruptMovement();
    // This also clears the run-over flag; without it StartLevel would refuse every day after the
    // first fall.
    if (HealthController* health = HealthController::Instance->Get()) health->ResetHealth();
    if (MoneyController* money = MoneyController::Instance->Get()) money->ResetMoney();
    Fenn::TrapStats::ResetRun();
    if (cameraController) {
        cameraController->SetInitialPosition([this] {
            if (UICanvas) UICanvas->SetActive(true);
            EnableThings(true);
            if (tapInputController) tapInputController->OnStageEnd();
            if (shopController) shopController->Appear();
        });
    }
    Sound::PlayMusic("Battle", true);
}

void LevelController::StartLevel() {
    // A fallen base or a wave under way starts no day.
    if (HealthController::RunOver() || dayRunning_ || !enemySpawner) return;
    const auto& database =
        PublisherSample::IsPlayerSample(PublisherSample::newZombies) ? levelsDatabaseNEW : levelsDatabase;
    // Checked before anything changes, so a missing or empty table leaves no day marked as
    // running.
    if (!database || database->data.empty()) return;
    // Set before the spawner starts, because EndLevel ignores a stage end while this is false.
    dayRunning_ = true;
    LevelEvents::Send("level_started", level + 1);
    if (cameraController) cameraController->SetBattlePosition();
    EnableThings(false);
    enemySpawner->StartSpawn(database->GetLevelData(level), level);
}

void LevelController::EndLevel() {
    // A wave ends a day once, and never after the base has fallen.
    if (!dayRunning_ || HealthController::RunOver()) return;
    dayRunning_ = false;
    LevelEvents::Send("level_completed", level + 1);
    // The button stays locked until the camera is back, so that no new day can start during the
    // move.
    if (fightButton) fightButton->SetInteractable(false);
    // The completed event above needs the old index, while the label and the healing below use the
    // new count.
    ++level;
    ShowDay();
    // First aid comes after every second completed day: finishing day 1 makes level 1 and heals
    // nothing, finishing day 2 makes it 2 and heals.
    if (level % 2 == 0) {
        if (HealthController* health = HealthController::Instance->Get()) {
            health->AddHealth(RoofUpgradeController::Bonus(firstAidUpgrade));
        }
    }
    if (cameraController) {
        cameraController->SetInitialPosition([this] {
            if (fightButton) fightButton->SetInteractable(true);
            // Listeners hear of the day's end only once the camera has arrived, later than the
            // level_completed event.
            onLevelEnd->Invoke();
        });
    }
    EnableThings(true);
}

void LevelController::ResetLevel() {
    level = 0;
    // Clearing this makes EndLevel ignore a stage end that arrives after the run was left.
    dayRunning_ = false;
    ShowDay();
    if (UICanvas) UICanvas->SetActive(false);
    if (randomMover) randomMover->ResumeRandomMovement();
    if (cameraController) {
        // The menu appears only when the camera reaches it; the battle UI is already hidden before
        // the move.
        cameraController->SetMainMenuPosition([this] {
            if (mainMenuCanvas) mainMenuCanvas->SetActive(true);
            if (UICanvas) UICanvas->SetActive(false);
            EnableThings(false);
            if (tapInputController) tapInputController->OnStageEnd();
        });
    }
}

void LevelController::EnableThings(bool en) {
    for (const auto& thing : objectsToDisable) {
        if (thing) thing->SetActive(en);
    }
}
