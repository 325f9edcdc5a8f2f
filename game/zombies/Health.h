#pragma once

#include "engine/core/Event.h"

// A zombie's hit points. Created with its maximum; onDeath is raised by every hit that leaves it at
// or below zero (the zombie ignores hits once dead).
class Health {
public:
    explicit Health(float maxHP) : _maxHP(maxHP), _currentHP(maxHP) {}

    float MaxHP() const { return _maxHP; }
    float CurrentHP() const { return _currentHP; }

    void ApplyDamage(float damage) {
        _currentHP -= damage;
        if (_currentHP <= 0.0f) onDeath.Invoke();
    }

    engine::Event<> onDeath;

private:
    float _maxHP;
    float _currentHP;
};
