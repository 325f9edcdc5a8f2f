#pragma once

#include <string>

// How a roof upgrade's level turns into its bonus.
enum class BonusType { Linear = 0, MultiplyBy5 = 1 };

// One roof upgrade, as the editor lists it.
struct RoofUpgradeData {
    int id = 0;
    std::string upgradeName;
    std::string description;
    std::string icon;
    int baseCost = 0;
    int costIncrement = 0;
    BonusType bonusType = BonusType::Linear;
};
