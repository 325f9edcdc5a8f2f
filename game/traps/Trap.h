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
    static constexpr int fireBonus = 4;
    static constexpr int tickBonus = 6;
    static constexpr int lightningBonus = 7;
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
    // False for a trap that was picked up between days and is put down again: a move, not a new
    // placement, so the run's placed count hears it once.
    bool countAsPlaced = true;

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

    // A saw's contact: one hit of the trap's damage with the area bonus.
    void Cut(Enemy* enemy) { DealDamage(enemy, _damage * BonusFactor(areaBonus)); }

    // ×(1 + roof bonus id ÷ 100).
    static float BonusFactor(int id);

protected:
    float GradeDamage() const;
    // One hit: the zombie takes the damage, and the run's counters hear what it really lost.
    void DealDamage(Enemy* enemy, float damage);
    // The colliders overlapping one cell's box, into overlaps_.
    void OverlapCell(engine::Vector2Int cell);
    // The colliders overlapping the 3 × 3 cells around the anchor, into overlaps_.
    void OverlapAroundAnchor();
    // Shows an effect object and hides it again after its time, once per showing.
    void Flash(engine::GameObject* effect, float seconds);
    // The model of the new grade: the first child of the grade's template replaces the first child.
    void SwapModel();
    // Hits the enemies on every cell of the footprint, at most maxHitsPerAttack; returns the hits.
    int HitCells(float damage);

    std::vector<engine::Collider*> overlaps_;

private:
    engine::Routine HideLater(engine::Ref<engine::GameObject> effect, float seconds);

    bool active_ = false;
    bool placed_ = false;
};

}  // namespace GameAssets::Scripts::Traps
