/*
 * Keeps the roof levels in memory beside their saved records and turns them into prices and
 * bonuses. Initialize loads the levels and subscribes to money, page switches, deleted saves and
 * run resets. A paid or free upgrade goes through SaveLevel, announces valueUpdated, commits the
 * saves and then reports affordability. The free offer lives in adOffered, adUsed and adId: a
 * purchase opens it, UpgradeByIdFree spends it and ResetAdState clears it.
 */
#include "game/menu/RoofUpgradeController.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/menu/LowerPanelChoiceHandler.h"
#include "game/menu/ResetButton.h"

namespace {

// Each upgrade has its own record, named by the roof key with the id appended, so changing an id
// in the data loses touch with its saved level.
std::string LevelKey(int id) { return std::string(Fenn::Key_Save::roof) + std::to_string(id); }

void LogNotFound(int id) { engine::Debug::LogError("Не найден апгрейд с ID: " + std::to_string(id)); }

int Money() {
    const Fenn::Saves::ItemInt* item = Fenn::Saves::Int.Find(Fenn::Key_Save::money);
    return item ? item->Value() : 0;
}

}  // namespace

void RoofUpgradeController::Initialize() {
    Instance = engine::Ref<RoofUpgradeController>(this);
    LoadLevels();
    // A second Initialize reloads the levels but does not subscribe again.
    if (subscribed_) return;
    subscribed_ = true;
    if (Fenn::Saves::ItemInt* money = Fenn::Saves::Int.Find(Fenn::Key_Save::money)) {
        money->onChanged.Add(this, &RoofUpgradeController::OnMoneyChanged);
    }
    LowerPanelChoiceHandler::SwitchedPage->Add(this, &RoofUpgradeController::ResetAdState);
    Fenn::Saves::onDeleted->Add(this, &RoofUpgradeController::OnSavesDeleted);
    // The run reset withdraws the offer as a page switch does.
    ResetButton::OnReset->Add(this, &RoofUpgradeController::ResetAdState);
}

// Deleted saves start the roof over: the levels held here would otherwise be written back by the next
// purchase, and every reader of a bonus follows at once.
void RoofUpgradeController::OnSavesDeleted() {
    ResetAdState();
    LoadLevels();
    valueUpdated.Invoke();
}

void RoofUpgradeController::LoadLevels() {
    for (const RoofUpgradeData& upgrade : upgradesData) {
        const Fenn::Saves::ItemInt* saved = Fenn::Saves::Int.Find(LevelKey(upgrade.id));
        const int stored = saved ? saved->Value() : 0;
        // A damaged or edited record must not give a negative price or a bonus past the last level.
        const int level = std::clamp(stored, 0, maxLevel);
        // A stored 14 becomes 10 and a stored -2 becomes 0, in memory only: the record keeps its
        // value until the next SaveLevel.
        if (level != stored) {
            engine::Debug::LogWarning("RoofUpgradeController: saved " + LevelKey(upgrade.id) + " " +
                                      std::to_string(stored) + " is out of 0.." + std::to_string(maxLevel) +
                                      "; using " + std::to_string(level) + ".");
        }
        upgradeLevels[upgrade.id] = level;
    }
}

void RoofUpgradeController::OnDestroy() {
    if (!subscribed_) return;
    if (Fenn::Saves::ItemInt* money = Fenn::Saves::Int.Find(Fenn::Key_Save::money)) {
        money->onChanged.Remove(this, &RoofUpgradeController::OnMoneyChanged);
    }
    LowerPanelChoiceHandler::SwitchedPage->Remove(this, &RoofUpgradeController::ResetAdState);
    Fenn::Saves::onDeleted->Remove(this, &RoofUpgradeController::OnSavesDeleted);
    ResetButton::OnReset->Remove(this, &RoofUpgradeController::ResetAdState);
}

const RoofUpgradeData* RoofUpgradeController::GetRoofUpgradeData(int id) const {
    for (const RoofUpgradeData& upgrade : upgradesData) {
        if (upgrade.id == id) return &upgrade;
    }
    return nullptr;
}

// An id with no entry counts as level 0 and logs nothing.
int RoofUpgradeController::GetCurrentLevel(int id) const {
    const auto found = upgradeLevels.find(id);
    return found == upgradeLevels.end() ? 0 : found->second;
}

int RoofUpgradeController::GetBonusValue(int id) const {
    const RoofUpgradeData* upgrade = GetRoofUpgradeData(id);
    if (!upgrade) {
        LogNotFound(id);
        return 0;
    }
    const int level = GetCurrentLevel(id);
    int bonus = 0;
    switch (upgrade->bonusType) {
        case BonusType::Linear:
            bonus = level;
            break;
        case BonusType::MultiplyBy5:
            bonus = level * 5;
            break;
    }
    // At level 10 MultiplyBy5 gives 50, below the cap of 60; the cap starts to matter if maxLevel
    // or the multiplier grows.
    return id == deepFreezeId ? std::min(bonus, maxDeepFreezeBonus) : bonus;
}

int RoofUpgradeController::GetUpgradeCost(int id) const {
    const RoofUpgradeData* upgrade = GetRoofUpgradeData(id);
    if (!upgrade) {
        LogNotFound(id);
        return 0;
    }
    // The price grows in a straight line: base 100 and increment 50 cost 250 at level 3.
    return upgrade->baseCost + GetCurrentLevel(id) * upgrade->costIncrement;
}

bool RoofUpgradeController::CanUpgradeByIdCost(int id) const { return Money() >= GetUpgradeCost(id); }

bool RoofUpgradeController::HasAffordableUpgrade() const {
    const int money = Money();
    return std::any_of(upgradesData.begin(), upgradesData.end(), [&](const RoofUpgradeData& upgrade) {
        // An upgrade at the maximum still has a computed price, so the level is checked first to
        // keep it from counting as affordable.
        return GetCurrentLevel(upgrade.id) <= maxLevel - 1 && money >= GetUpgradeCost(upgrade.id);
    });
}

// Changes memory and record together but does not commit; the callers do that once their other
// changes are made.
void RoofUpgradeController::SaveLevel(int id, int level) {
    upgradeLevels[id] = level;
    if (Fenn::Saves::ItemInt* item = Fenn::Saves::Int.Find(LevelKey(id))) item->SetValue(level);
}

void RoofUpgradeController::UpgradeById(int id) {
    const RoofUpgradeData* upgrade = GetRoofUpgradeData(id);
    if (!upgrade) {
        LogNotFound(id);
        return;
    }
    const int level = GetCurrentLevel(id);
    if (level >= maxLevel) {
        engine::Debug::Log("Прокачка " + upgrade->upgradeName + " (ID: " + std::to_string(id) +
                           ") достигла максимального уровня (" + std::to_string(maxLevel) + ").");
        return;
    }
    Fenn::Saves::ItemInt* money = Fenn::Saves::Int.Find(Fenn::Key_Save::money);
    // Taken before SaveLevel, because the raised level would already give the next, higher price.
    const int cost = GetUpgradeCost(id);
    // The button asks first, but the bank is never taken below zero whoever calls.
    if (!money || money->Value() < cost) return;

    // The level goes up before the money goes down, so whatever reacts to the money change already
    // sees the new level and price.
    SaveLevel(id, level + 1);
    money->SetValue(money->Value() - cost);
    engine::Debug::Log("Прокачка " + upgrade->upgradeName + " (ID: " + std::to_string(id) +
                       ") улучшена до уровня " + std::to_string(level + 1) + ". " +
                       "Стоимость следующего апгрейда: " + std::to_string(GetUpgradeCost(id)) + ". " +
                       "Бонус: " + std::to_string(GetBonusValue(id)) + ".");
    valueUpdated.Invoke();
    // The level and the money it cost go to the record in one commit.
    if (Fenn::Saves::Initialized()) Fenn::Saves::Commit();
    // With base 100, increment 50 and 220 in the bank, the first level leaves 120 against a next
    // price of 150, so the offer opens. It does not open when the level just bought is the last,
    // or while an earlier offer is open or used.
    if (!adUsed && !adOffered && level + 1 < maxLevel && money->Value() < GetUpgradeCost(id)) {
        adOffered = true;
        adId = id;
        AdOfferChanged.Invoke(id);
    }
    AffordableChanged.Invoke(HasAffordableUpgrade());
}

void RoofUpgradeController::UpgradeByIdFree(int id) {
    // A reward that arrives twice, or after the offer was withdrawn, stops here and gives no
    // level.
    if (!adOffered || adId != id) return;
    const int level = GetCurrentLevel(id);
    if (level >= maxLevel) return;
    SaveLevel(id, level + 1);
    // The offer is closed before the events go out, so their listeners find it spent. adUsed then
    // blocks another until ResetAdState.
    adOffered = false;
    adUsed = true;
    adId = -1;
    // An id of -1 tells listeners that nothing is on offer.
    AdOfferChanged.Invoke(-1);
    valueUpdated.Invoke();
    if (Fenn::Saves::Initialized()) Fenn::Saves::Commit();
    AffordableChanged.Invoke(HasAffordableUpgrade());
}

void RoofUpgradeController::ResetAdState() {
    adOffered = false;
    adUsed = false;
    adId = -1;
    AdOfferChanged.Invoke(-1);
}

void RoofUpgradeController::OnMoneyChanged() { AffordableChanged.Invoke(HasAffordableUpgrade()); }

int RoofUpgradeController::Bonus(int id) {
    const RoofUpgradeController* roof = Instance->Get();
    return roof ? roof->GetBonusValue(id) : 0;
}
