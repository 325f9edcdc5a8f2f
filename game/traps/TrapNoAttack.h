#pragma once

#include "engine/core/Object.h"
#include "game/traps/SawHolder.h"
#include "game/traps/Trap.h"

namespace GameAssets::Scripts::Traps {

// A saw trap: it has no rhythm of its own; its saws cut every zombie that runs into them.
class TrapNoAttack : public Trap {
public:
    // The type whose model has a contact volume of its own besides the saws.
    static constexpr int extraVolumeType = 10;

    engine::Ref<SawHolder> sawHolder;

    void Initialize(const TrapData& data, GridSystem* gridSystem, engine::Vector2Int startCell, int grade,
                    HorizontalCardHolder* horizontalCardHolder, engine::Camera* camera) override;
    engine::Routine AttackRoutine() override;
    void Attack() override {}
    void Merge() override;

private:
    // Binds the saws (and the extra contact volume) of the model under root to this trap.
    void BindSaws(engine::Transform* root);
};

}  // namespace GameAssets::Scripts::Traps
