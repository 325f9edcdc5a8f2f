#pragma once

#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Controller.h"
#include "game/menu/RoofUpgradeData.h"

// The roof upgrades' model: each upgrade's saved level, the whole-number bonus it gives, prices, paid
// and free upgrades, and the one free offer after a purchase that leaves the next level unaffordable.
class RoofUpgradeController : public Fenn::Controller {
public:
    static constexpr int maxLevel = 10;
    // The freeze upgrade takes percentage points off the frozen speed factor 0.7; its bonus stops at
    // 60 so that factor never reaches zero or below, whatever the data says.
    static constexpr int deepFreezeId = 3;
    static constexpr int maxDeepFreezeBonus = 60;

    static inline engine::Static<engine::Ref<RoofUpgradeController>> Instance;

    // Set by the scene builder.
    std::vector<RoofUpgradeData> upgradesData;

    std::map<int, int> upgradeLevels;
    bool adOffered = false;
    bool adUsed = false;
    int adId = -1;

    engine::Event<> valueUpdated;
    engine::Event<int> AdOfferChanged;
    engine::Event<bool> AffordableChanged;

    // Reads every listed upgrade's saved level (clamped to 0..10) and follows the banked money and the
    // menu's page switches.
    void Initialize() override;
    void OnDestroy() override;

    // Linear: the level; MultiplyBy5: five times the level; an unknown id logs an error and gives 0.
    int GetBonusValue(int id) const;
    int GetCurrentLevel(int id) const;
    // baseCost + level × costIncrement; an unknown id logs an error and gives 0.
    int GetUpgradeCost(int id) const;
    const RoofUpgradeData* GetRoofUpgradeData(int id) const;
    int UpgradesCount() const { return static_cast<int>(upgradesData.size()); }

    bool CanUpgradeById(int id) const { return GetCurrentLevel(id) < maxLevel; }
    bool CanUpgradeByIdCost(int id) const;
    bool HasAffordableUpgrade() const;

    // Pays for one level. Does nothing (and spends nothing) for an unknown id, at the maximum level or
    // without the money.
    void UpgradeById(int id);
    // The rewarded ad's level: only for the upgrade on offer, once per offer.
    void UpgradeByIdFree(int id);
    void ResetAdState();
    void OnMoneyChanged();

    bool AdOffered() const { return adOffered; }
    int AdUpgradeId() const { return adId; }

    // The bonus of upgrade id, or 0 while the model is missing (a scene without the roof).
    static int Bonus(int id);

private:
    void LoadLevels();
    void OnSavesDeleted();
    void SaveLevel(int id, int level);
    bool subscribed_ = false;
};
