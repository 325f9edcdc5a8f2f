#pragma once

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/math/Vector2Int.h"

// One trap type of the catalogue. Pictures and per-grade models are named: the scene builder turns the
// names into sprites and templates.
struct TrapData {
    std::string name;
    int index = 0;
    int tier = 0;
    int cost = 0;
    std::string compositionSprite;
    std::string elementSprite;
    float attackSpeed = 1.0f;
    int shopCost = 0;
    // The behaviour that the placed trap runs ("MineTrap", "TeslaTrap", ...).
    std::string kind;
    // Unlocked for every player, whatever the save says.
    bool unlockedAtStart = false;
    // The placed trap's model per grade, by name; the scene builder attaches the templates.
    std::vector<std::string> templates;
    std::vector<engine::Prefab> gradeTemplates;
    std::vector<engine::Vector2Int> shape;
    // Damage per attack at each grade; its length is the number of grades the type reaches.
    std::vector<float> damage;
    std::vector<std::string> TrapSprite;

    int MaxGrade() const { return static_cast<int>(damage.size()) - 1; }
};
