/*
 * Keeps one balance for the run and raises OnMoneyChanged after each change its methods make, so
 * listeners read the new amount.
 */
#include "game/battle/MoneyController.h"

#include "game/menu/RoofUpgradeController.h"

namespace {
constexpr int savingsUpgrade = 5;
}

int MoneyController::StartMoney() const { return RoofUpgradeController::Bonus(savingsUpgrade) + baseMoney; }

void MoneyController::Initialize() {
    Instance = engine::Ref<MoneyController>(this);
    money = StartMoney();
    OnMoneyChanged.Invoke();
}

void MoneyController::AddMoney(int amount) {
    money += amount;
    OnMoneyChanged.Invoke();
}

// Nothing is clamped here: removing 50 from 30 leaves -20, so the price has to be checked with
// isEnoughMoney beforehand.
void MoneyController::RemoveMoney(int amount) {
    money -= amount;
    OnMoneyChanged.Invoke();
}

void MoneyController::ResetMoney() {
    money = StartMoney();
    OnMoneyChanged.Invoke();
}

bool MoneyController::isEnoughMoney(int amount) {
    const MoneyController* controller = Instance->Get();
    return controller && controller->money >= amount;
}
