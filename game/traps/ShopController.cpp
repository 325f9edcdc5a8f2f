/*
 * Builds the three-card offer and hands it to the shop window. The end of a level leads to Appear
 * and a paid reroll to RefreshShop; both fill trapDataEntries through SetData first and differ
 * only in how the window shows it. Deleted saves make the trap database initialize again.
 */
#include "game/traps/ShopController.h"

#include "engine/core/Random.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/LevelController.h"
#include "game/battle/MoneyController.h"
#include "game/battle/SavedFlag.h"
#include "game/traps/ShopWindow.h"
#include "game/traps/TrapDataDatabase.h"
#include "game/zombies/TierProbabilitiesDatabase.h"

void ShopController::Initialize() {
    trapDataEntries = {};
    if (trapDataDatabase) trapDataDatabase->Initialize();
    LevelController::onLevelEnd->Add(this, &ShopController::Appear);
    Fenn::Saves::onDeleted->Add(this, &ShopController::OnSavesDeleted);
}

void ShopController::OnDestroy() {
    // Both events are static, so the handlers have to be removed before this controller goes.
    LevelController::onLevelEnd->Remove(this, &ShopController::Appear);
    Fenn::Saves::onDeleted->Remove(this, &ShopController::OnSavesDeleted);
}

// Deleted saves lock again every type that was bought: the list held here would otherwise offer them
// and be written back by the next unlock.
void ShopController::OnSavesDeleted() {
    if (trapDataDatabase) trapDataDatabase->Initialize();
}

void ShopController::Appear() {
    SetData();
    if (popUpWindow) popUpWindow->LoadData(trapDataEntries);
}

void ShopController::RefreshShop() {
    SetData();
    if (popUpWindow) popUpWindow->Refresh(trapDataEntries);
}

// RefreshShopButton asks this before taking money for another reroll.
bool ShopController::IsRefreshing() const { return popUpWindow && popUpWindow->IsGrowing(); }

void ShopController::SetData() {
    if (!trapDataDatabase) return;
    const TrapDataDatabase& traps = *trapDataDatabase;
    if (SavedFlag(Fenn::Key_Save::tutorial)) {
        trapDataEntries = {traps.GetTrapData(tutorialTrap), traps.GetTrapData(tutorialTrap),
                           traps.GetRandomTrap(0, true)};
        return;
    }
    const MoneyController* moneyController = MoneyController::Instance->Get();
    // Money picks the branch for the first two slots: with 70, slot 0 is a random type as 70 is
    // not below 50, slot 1 is a cheap one as 70 is below 100, and slot 2 is random. Without a
    // money controller the amount counts as 0.
    const int money = moneyController ? moneyController->GetMoney() : 0;
    trapDataEntries = {};
    for (int slot = 0; slot < slotCount; ++slot) {
        // Each slot sees the types chosen before it in this same offer.
        if (slot == 0 && money < mineMoney)
            trapDataEntries[slot] = traps.GetMine();
        else if (slot == 1 && money < lowCostMoney)
            trapDataEntries[slot] = traps.GetRandomLowCost();
        else
            trapDataEntries[slot] = traps.GetRandomTrap(CalculateTier(), IsMineAlreadySelected(slot));
    }
}

int ShopController::CalculateTier() const {
    const int level = levelController ? levelController->level : 0;
    // Without the odds table every slot is tier 0.
    const bool hasOdds =
        database && static_cast<int>(database->data.size()) >= TierProbabilitiesDatabase::minimumRows;
    const Probability odds = hasOdds ? database->GetProbability(level) : Probability{100, 0, 0};
    // One roll is measured against running sums: with odds of 70 and 20, a roll of 75 misses the
    // first 70 but falls below 90, giving tier 1. Whatever the first two odds leave over goes to
    // tier 2.
    const int roll = engine::Random::Range(0, 100);
    if (roll < odds.tier1) return 0;
    if (roll < odds.tier1 + odds.tier2) return 1;
    return 2;
}

// Looks only at slots before currentIndex, as later ones are not chosen yet; slot 0 therefore
// always gets false.
bool ShopController::IsMineAlreadySelected(int currentIndex) const {
    for (int slot = 0; slot < currentIndex && slot < slotCount; ++slot) {
        if (trapDataEntries[slot] && trapDataEntries[slot]->index == TrapDataDatabase::mineIndex) return true;
    }
    return false;
}
