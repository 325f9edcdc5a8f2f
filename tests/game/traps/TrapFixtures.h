/*
 * Builds catalogue JSON for the trap and shop tests. One function writes a single type record and
 * the other gathers six of them, giving the tests known ids, tiers and prices to calculate with.
 */
#pragma once

#include <string>

#include "framework/tables/DataAsset.h"

namespace engine::testing {

// A one-cell trap type whose damage grows by 10 a grade.
inline Fenn::DataAsset::Json TrapType(int index, int tier, int cost, bool atStart, int grades = 3) {
    using Json = Fenn::DataAsset::Json;
    Json damage = Json::array(), names = Json::array();
    // Damage, models and sprites get one entry per grade, as the catalogue refuses a type with
    // fewer models than grades. Three grades give damages 10, 20 and 30.
    for (int g = 0; g < grades; ++g) damage.push_back(10 * (g + 1)), names.push_back("t" + std::to_string(g));
    return Json{{"name", "Type " + std::to_string(index)},
                {"index", index},
                {"kind", "Trap"},
                {"tier", tier},
                {"cost", cost},
                {"shopCost", 100},
                {"unlockedAtStart", atStart},
                {"attackSpeed", 1.0},
                {"shape", Json::array({Json::array({0, 0})})},
                {"damage", damage},
                {"templates", names},
                {"sprites", names},
                {"compositionSprite", "c"},
                {"elementSprite", "e"}};
}

// Mine 1 and cheap 2 at start (tier 0), 3 at start (tier 0, dear), 4 tier 1, 5 tier 2, 6 tier 0 locked.
inline Fenn::DataAsset::Json SmallCatalogue() {
    using Json = Fenn::DataAsset::Json;
    // The mine has a single grade and stays first, because it must precede the other types of its
    // tier.
    return Json{{"types", Json::array({TrapType(1, 0, 30, true, 1), TrapType(2, 0, 25, true),
                                       TrapType(3, 0, 60, true), TrapType(4, 1, 40, false),
                                       TrapType(5, 2, 140, false), TrapType(6, 0, 20, false)})}};
}

}  // namespace engine::testing
