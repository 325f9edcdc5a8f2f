/*
 * Keeps the base's health and its label, and ends the run when health reaches zero. Hits enter
 * through DecreaseHP, which on the fall sets runOver_, hands the totals to the end window and
 * stops the spawner. LevelController reads that flag through RunOver before it starts or ends a
 * day, and ResetHealth clears it for the next run.
 */
#include "game/battle/HealthController.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/device/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "framework/persistence/Key_Save.h"
#include "game/battle/EndWindow.h"
#include "game/battle/LevelController.h"
#include "game/battle/LevelEvents.h"
#include "game/battle/SavedFlag.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/zombies/EnemySpawner.h"

namespace {
constexpr int strongWallsUpgrade = 0;
}

int HealthController::MaxHealth() const {
    return RoofUpgradeController::Bonus(strongWallsUpgrade) + baseHealth;
}

bool HealthController::RunOver() {
    const HealthController* controller = Instance->Get();
    return controller && controller->IsRunOver();
}

void HealthController::Initialize() {
    Instance = engine::Ref<HealthController>(this);
    health = MaxHealth();
    Show();
    if (RoofUpgradeController* roof = RoofUpgradeController::Instance->Get()) {
        // OnDestroy removes this same pair of object and method, so the roof does not call a
        // destroyed controller.
        roof->valueUpdated.Add(this, &HealthController::ValueUpdated);
    }
}

void HealthController::OnDestroy() {
    if (RoofUpgradeController* roof = RoofUpgradeController::Instance->Get()) {
        roof->valueUpdated.Remove(this, &HealthController::ValueUpdated);
    }
}

void HealthController::ValueUpdated() {
    // A changed roof value refills health to the new maximum, whatever it was before.
    health = MaxHealth();
    Show();
}

void HealthController::ResetHealth() {
    runOver_ = false;
    health = MaxHealth();
    Show();
}

void HealthController::AddHealth(int amount) {
    // Healing stops at the maximum: with a maximum of 10, 7 + 5 gives 10.
    health = std::min(health + amount, MaxHealth());
    Show();
}

void HealthController::DecreaseHP(int amount) {
    // One fall per run: later hits (two zombies at the top in one step, the clearing after the fall)
    // cannot report the run's end again.
    if (runOver_) return;
    health -= amount;
    Show();
    if (rect) {
        // The pulse begins from normal size, grows to 1.2 and shrinks back, 0.3 s each way.
        rect->SetLocalScale(engine::Vector3::one());
        engine::Tween::Sequence()
            .SetTarget(rect.Get())
            .Append(engine::DOScale(rect.Get(), 1.2f, 0.3f).SetEase(engine::Ease::OutBounce))
            .Append(engine::DOScale(rect.Get(), 1.0f, 0.3f).SetEase(engine::Ease::OutBounce));
    }
    if (SavedFlag(Fenn::Key_Save::vibration)) engine::Haptics::LightTap();
    if (health > 0) return;

    // A hit can overshoot: 2 health less 5 is -3, so the value is set to 0 and shown again.
    health = 0;
    Show();
    // Set before the window opens and the spawner stops, so that any hit arriving during those
    // calls returns at the top.
    runOver_ = true;
    const int level = levelController ? levelController->Level() : 0;
    if (endWindow) {
        // The window takes the number of completed days, whereas the event below takes the 1-based
        // day on which the base fell.
        endWindow->LoadData(level, enemySpawner ? enemySpawner->TotalKills : 0,
                            enemySpawner ? enemySpawner->TotalMoney : 0);
    }
    LevelEvents::Send("level_failed", level + 1);
    if (enemySpawner) enemySpawner->StopSpawning();
}

void HealthController::Show() {
    if (healthText) healthText->SetText(std::to_string(health));
}
