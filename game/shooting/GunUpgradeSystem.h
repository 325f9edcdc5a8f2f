#pragma once

#include <array>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Controller.h"

// The gun's model: its grade and the levels bought at that grade, saved, and the values they give.
// (Buying levels and the gun page come with the gun menu.)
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

    static inline engine::Static<engine::Ref<GunUpgradeSystem>> Instance;

    std::array<WeaponParams, 3> weaponGrades{{{40.0f, 5, 6.0f}, {60.0f, 10, 7.0f}, {120.0f, 15, 7.0f}}};
    std::array<UpgradeConfig, 2> upgradeConfigs{
        {{3.0f, 1, 0.2f, 200.0f, 100.0f}, {5.0f, 1, 0.2f, 400.0f, 100.0f}}};

    int currentGrade = 1;
    int damageUpgrades = 0;
    int ammoUpgrades = 0;
    int reloadUpgrades = 0;

    engine::Event<> valueUpdated;

    // Reads the saved grade and levels and works out the values.
    void Initialize() override;
    // The values from the grade and levels; saves them, commits and raises valueUpdated.
    void RecalculateStats();

    float CurrentDamage() const { return currentDamage_; }
    int CurrentAmmo() const { return currentAmmo_; }
    float CurrentReload() const { return currentReload_; }
    int GetCurrentGrade() const { return currentGrade; }

private:
    float currentDamage_ = 0.0f;
    int currentAmmo_ = 0;
    float currentReload_ = 0.0f;
};
