/*
 * Ties the saws found in a trap's model to the trap, once at set-up and again after a merge has
 * brought a new model. The attack routine ends at once, so nothing here deals damage on a timer.
 */
#include "game/traps/TrapNoAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace GameAssets::Scripts::Traps {

void TrapNoAttack::Initialize(const TrapData& data, GridSystem* gridSystem, engine::Vector2Int startCell,
                              int grade, HorizontalCardHolder* horizontalCardHolder, engine::Camera* camera) {
    Trap::Initialize(data, gridSystem, startCell, grade, horizontalCardHolder, camera);
    BindSaws(transform());
}

engine::Routine TrapNoAttack::AttackRoutine() { co_return; }

void TrapNoAttack::Merge() {
    Trap::Merge();
    // The old model goes at the end of the frame; bind the new one, now the first child.
    if (transform()->childCount() > 0) BindSaws(transform()->GetChild(0));
}

// The root narrows the search: right after a merge, a search from the trap itself could still find
// the old model's parts. A model without a SawHolder leaves sawHolder empty.
void TrapNoAttack::BindSaws(engine::Transform* root) {
    if (index == extraVolumeType) {
        if (auto* volume = root->gameObject()->GetComponentInChildren<TrapAttackOnCollide>())
            volume->Setup(this);
    }
    sawHolder = engine::Ref<SawHolder>(root->gameObject()->GetComponentInChildren<SawHolder>());
    if (sawHolder) sawHolder->Bind(this);
}

}  // namespace GameAssets::Scripts::Traps
