/*
 * Runs a placed trap from its setup to the release of its cells. Initialize copies the type's
 * data, subscribes to the stage and shop events and starts AttackRoutine, which calls the virtual
 * Attack over and over. The plain attack goes through HitCells, which finds colliders with
 * OverlapCell and passes each enemy to DealDamage and EnemyEffect. Searches share the overlaps_
 * buffer, so its content lasts only until the next one. Merge raises the grade in place, and
 * OnDestroy undoes the subscriptions.
 */
#include "game/traps/Trap.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/menu/Sound.h"
#include "game/traps/GridSystem.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/traps/ShopWindow.h"
#include "game/traps/TrapData.h"
#include "game/traps/TrapStats.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"
#include "game/zombies/Health.h"

namespace GameAssets::Scripts::Traps {

float Trap::BonusFactor(int id) {
    // A bonus of 25 gives a factor of 1.25.
    return 1.0f + static_cast<float>(RoofUpgradeController::Bonus(id)) / 100.0f;
}

void Trap::Initialize(const TrapData& data, GridSystem* gridSystem, engine::Vector2Int startCell, int grade,
                      HorizontalCardHolder* horizontalCardHolder, engine::Camera* camera) {
    _camera = engine::Ref<engine::Camera>(camera);
    _horizontalCardHolder = engine::Ref<HorizontalCardHolder>(horizontalCardHolder);
    _grade = grade;
    _trapData = &data;
    index = data.index;
    _attackSpeed = data.attackSpeed;
    _cells = data.shape;
    _gridSystem = engine::Ref<GridSystem>(gridSystem);
    _startCell = startCell;
    // GradeDamage reads _trapData and _grade, so both must be set by now. The bonus is baked in
    // here and again in Merge, not looked up at each hit.
    _damage = GradeDamage() * BonusFactor(allTrapsBonus);
    // A starting stage and an opening shop both lock the trap; only the shop's closing unlocks it.
    // OnDestroy must remove these same three handlers.
    EnemySpawner::onStageStart->Add(this, &Trap::OnStageStart);
    ShopWindow::onShopOpen->Add(this, &Trap::OnStageStart);
    ShopWindow::onShopClose->Add(this, &Trap::OnStageEnd);
    active_ = false;
    placed_ = true;
    if (countAsPlaced) Fenn::TrapStats::CountPlaced(index);
    StartCoroutine(AttackRoutine());
}

float Trap::GradeDamage() const {
    if (!_trapData || _trapData->damage.empty()) return 0.0f;
    // A grade above the last one uses the last value: with damages 10 and 25, grade 2 still gives
    // 25.
    const int grade = std::min(_grade, _trapData->MaxGrade());
    return _trapData->damage[static_cast<std::size_t>(grade)];
}

engine::Routine Trap::AttackRoutine() {
    for (;;) {
        // The wait is split around the attack: at an interval of 2 s the first attack comes after
        // 1 s and the next ones 2 s apart.
        co_await engine::Wait::Seconds(_attackSpeed * 0.5f);
        Attack();
        co_await engine::Wait::Seconds(_attackSpeed * 0.5f);
    }
}

void Trap::DealDamage(Enemy* enemy, float damage) {
    // A dead zombie takes nothing, and a fatal hit counts only the health that was left.
    if (!enemy->IsDead() && enemy->health()) {
        // Counted before TakeDamage, while the health is still the old one: a hit of 30 on 12
        // health adds 12.
        Fenn::TrapStats::AddDamage(index, _grade, std::min(damage, enemy->health()->CurrentHP()));
    }
    enemy->TakeDamage(damage);
}

void Trap::OverlapCell(engine::Vector2Int cell) {
    // Cleared before the grid check, so without a grid callers see no colliders rather than those
    // of the last search.
    overlaps_.clear();
    GridSystem* grid = _gridSystem.Get();
    if (!grid) return;
    const float half = grid->TileSize() / 2.0f;
    const engine::Vector3 p = grid->GetWorldPosition(cell);
    engine::Physics::OverlapBox({p.x, p.y, p.z - 0.5f}, {half, half, half}, overlaps_);
}

void Trap::OverlapAroundAnchor() {
    overlaps_.clear();
    GridSystem* grid = _gridSystem.Get();
    if (!grid) return;
    const float half = 1.5f * grid->TileSize();
    const engine::Vector3 p = grid->GetWorldPosition(_startCell);
    engine::Physics::OverlapBox({p.x, p.y, p.z - 0.5f}, {half, half, half}, overlaps_);
}

int Trap::HitCells(float damage) {
    int hits = 0;
    for (const engine::Vector2Int& offset : _cells) {
        OverlapCell(_startCell + offset);
        for (engine::Collider* collider : overlaps_) {
            // The count runs across all cells, so five hits on the first cell leave none for the
            // others.
            if (hits >= maxHitsPerAttack) break;
            Enemy* enemy = collider->gameObject()->GetComponent<Enemy>();
            if (!enemy) continue;
            DealDamage(enemy, damage);
            EnemyEffect(enemy);
            ++hits;
        }
    }
    return hits;
}

void Trap::Flash(engine::GameObject* effect, float seconds) {
    // An effect already showing is left alone, and its first timer still decides when it hides.
    if (!effect || effect->activeSelf()) return;
    effect->SetActive(true);
    StartCoroutine(HideLater(engine::Ref<engine::GameObject>(effect), seconds));
}

engine::Routine Trap::HideLater(engine::Ref<engine::GameObject> effect, float seconds) {
    co_await engine::Wait::Seconds(seconds);
    if (effect) effect->SetActive(false);
}

void Trap::Attack() {
    // The area bonus multiplies a damage that already holds the all-traps bonus: 10 with 20% and
    // 50% becomes 10 × 1.2 × 1.5 = 18. An attack that hits nobody is silent.
    if (HitCells(_damage * BonusFactor(areaBonus)) > 0 && !soundKey.empty()) Sound::PlaySFX(soundKey);
}

void Trap::EnemyEffect(Enemy*) {}

// Both traps must share type and grade, and grade 1 is the last that merges, so grade 2 is the
// top. Types 1 and 15 never merge.
bool Trap::CanMerge(int indexMerge, int grade) const {
    return index != 1 && index != 15 && grade <= 1 && indexMerge == index && grade == _grade;
}

void Trap::Merge() {
    if (_grade <= 1) ++_grade;
    // Recomputed from the grade's base value, so bonuses don't pile up from merge to merge.
    _damage = GradeDamage() * BonusFactor(allTrapsBonus);
    Fenn::TrapStats::CountMerged(index);
    SwapModel();
}

void Trap::SwapModel() {
    if (!_trapData || _grade >= static_cast<int>(_trapData->gradeTemplates.size())) return;
    const engine::Prefab& grown = _trapData->gradeTemplates[static_cast<std::size_t>(_grade)];
    if (!grown) return;
    engine::GameObject* copy = engine::Instantiate(grown);
    if (copy->transform()->childCount() > 0) {
        if (transform()->childCount() > 0) engine::Object::Destroy(transform()->GetChild(0)->gameObject());
        // Only the model moves over; this object keeps its components and subscriptions. It
        // becomes the first child because the next swap replaces the child at index 0.
        engine::Transform* model = copy->transform()->GetChild(0);
        model->SetParent(transform(), false);
        model->SetAsFirstSibling();
    }
    // Destroyed after the model has left it, or the model would go with it.
    engine::Object::Destroy(copy);
}

void Trap::OnDestroy() {
    EnemySpawner::onStageStart->Remove(this, &Trap::OnStageStart);
    ShopWindow::onShopOpen->Remove(this, &Trap::OnStageStart);
    ShopWindow::onShopClose->Remove(this, &Trap::OnStageEnd);
    // A trap that leaves the grid frees its cells.
    if (GridSystem* grid = _gridSystem.Get(); grid && placed_) grid->MarkAreaFree(_startCell, _cells);
}

}  // namespace GameAssets::Scripts::Traps
