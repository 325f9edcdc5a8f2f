#pragma once

#include <array>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Controller.h"
#include "game/menu/PopUpWindow.h"

// The gun's model: its grade, the levels bought at that grade (saved), the values they give, the
// prices, paid and free upgrades, and the one free offer after a purchase that leaves the next level of
// the same parameter unaffordable. Parameters: 0 damage, 1 clip size, 2 reload time.
class GunUpgradeSystem : public Fenn::Controller {
public:
    struct WeaponParams {
        float baseDamage;
        int baseAmmo;
        float baseReload;
    };
    struct UpgradeConfig {
        float damageIncrement;
        int ammoIncrement;
        float reloadDecrement;
        float startCost;
        float costIncrement;
    };
    static constexpr int finalGrade = 3;
    static constexpr int maxLevel = 5;
    static constexpr int damageId = 0;
    static constexpr int ammoId = 1;
    static constexpr int reloadId = 2;

    static inline engine::Static<engine::Ref<GunUpgradeSystem>> Instance;

    std::array<WeaponParams, 3> weaponGrades{{{40.0f, 5, 6.0f}, {60.0f, 10, 7.0f}, {120.0f, 15, 7.0f}}};
    std::array<UpgradeConfig, 2> upgradeConfigs{
        {{3.0f, 1, 0.2f, 200.0f, 100.0f}, {5.0f, 1, 0.2f, 400.0f, 100.0f}}};

    // Set by the scene builder: the window that announces a grade advance.
    engine::Ref<GameAssets::Scripts::UI::PopUpWindow> popUpWindow;

    int currentGrade = 1;
    int damageUpgrades = 0;
    int ammoUpgrades = 0;
    int reloadUpgrades = 0;
    bool adOffered = false;
    bool adUsed = false;
    int adParameterId = -1;

    engine::Event<> valueUpdated;
    engine::Event<int> AdOfferChanged;
    engine::Event<bool> AffordableChanged;

    // Reads the saved grade and levels (clamped to their ranges), works out the values and follows the
    // banked money and the menu's page switches.
    void Initialize() override;
    void OnDestroy() override;

    // The values from the grade and levels; saves them, commits and raises valueUpdated.
    void RecalculateStats();

    int GetUpgradeCost(int parameterId) const;
    int GetLevelByID(int id) const;
    // True when nothing more of that parameter can be bought (level 5 or grade 3).
    bool CanUpgrade(int id) const;
    bool HasAffordableUpgrade() const;

    // Pays for one level; false (and nothing spent) at grade 3, at level 5 or without the money.
    bool UpgradeParameter(int parameterId);
    // The rewarded ad's level: only for the parameter on offer, once per offer.
    bool UpgradeParameterFree(int parameterId);
    bool AdvanceGrade();
    void ResetAdState();
    void OnMoneyChanged();

    float CurrentDamage() const { return currentDamage_; }
    int CurrentAmmo() const { return currentAmmo_; }
    float CurrentReload() const { return currentReload_; }
    int GetCurrentGrade() const { return currentGrade; }
    bool AdOffered() const { return adOffered; }
    int AdParameterId() const { return adParameterId; }

    static int Money();

private:
    int* LevelOf(int id);
    bool AllLevelsComplete() const;
    void Subscribe();
    void LoadLevels();
    void OnSavesDeleted();

    float currentDamage_ = 0.0f;
    int currentAmmo_ = 0;
    float currentReload_ = 0.0f;
    bool subscribed_ = false;
};
