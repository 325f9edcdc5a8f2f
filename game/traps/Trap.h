#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2Int.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

class Enemy;
class GridSystem;
class HorizontalCardHolder;
struct TrapData;

namespace GameAssets::Scripts::Traps {

// A placed trap on its footprint of grid cells. The plain kind hits the zombies on its cells at its
// own rhythm; other kinds replace how it attacks and what a hit does.
class Trap : public engine::Behaviour {
public:
    // Roof upgrades that raise trap damage, in percent.
    static constexpr int allTrapsBonus = 8;
    static constexpr int areaBonus = 9;
    static constexpr int maxHitsPerAttack = 5;

    // Set by the template.
    std::string soundKey;

    float _damage = 0.0f;
    float _attackSpeed = 1.0f;
    std::vector<engine::Vector2Int> _cells;
    engine::Ref<GridSystem> _gridSystem;
    engine::Vector2Int _startCell;
    int index = 0;
    int _grade = 0;
    const TrapData* _trapData = nullptr;
    engine::Ref<HorizontalCardHolder> _horizontalCardHolder;
    engine::Ref<engine::Camera> _camera;

    // Locked for a wave: it cannot be picked up.
    bool Active() const { return active_; }

    virtual void Initialize(const TrapData& data, GridSystem* gridSystem, engine::Vector2Int startCell,
                            int grade, HorizontalCardHolder* horizontalCardHolder, engine::Camera* camera);
    virtual engine::Routine AttackRoutine();
    virtual void Attack();
    virtual void EnemyEffect(Enemy* enemy);
    virtual void Merge();

    void OnStageStart() { active_ = true; }
    void OnStageEnd() { active_ = false; }
    bool CanMerge(int indexMerge, int grade) const;
    float GetDamage() const { return _damage; }

    void OnDestroy() override;

protected:
    float GradeDamage() const;
    // The model of the new grade: the first child of the grade's template replaces the first child.
    void SwapModel();
    // Hits the enemies on every cell of the footprint, at most maxHitsPerAttack; returns the hits.
    int HitCells(float damage);

    std::vector<engine::Collider*> overlaps_;

private:
    bool active_ = false;
    bool placed_ = false;
};

}  // namespace GameAssets::Scripts::Traps
