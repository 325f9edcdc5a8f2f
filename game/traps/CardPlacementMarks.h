#pragma once

#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2Int.h"
#include "engine/render/Material.h"

class GridSystem;
class HorizontalCardHolder;

// Shapes over the coloured footprint of a dragged card, so the three states read without telling
// green, red and blue apart: a dot where the trap fits, a cross where it does not, a frame where it
// merges. They follow the grid's own colours.
class CardPlacementMarks : public engine::Behaviour {
public:
    enum class Mark { None, Fits, Blocked, Merges };
    // The largest footprint of the catalogue has four cells.
    static constexpr int poolSize = 4;

    // Set by the scene builder.
    engine::Ref<GridSystem> grid;
    engine::Ref<HorizontalCardHolder> hand;
    std::shared_ptr<engine::Material> material;

    // What the mark over the cell shows now.
    Mark MarkAt(engine::Vector2Int cell) const;

    void LateUpdate() override;

private:
    struct Slot {
        engine::Ref<engine::GameObject> root;
        std::array<engine::Ref<engine::GameObject>, 3> shapes;  // Fits, Blocked, Merges
        engine::Vector2Int cell;
        Mark mark = Mark::None;
    };

    void Build();
    void Show(Slot& slot, engine::Vector2Int cell, Mark mark);
    void Hide(Slot& slot);

    std::array<Slot, poolSize> slots_;
    bool built_ = false;
};
