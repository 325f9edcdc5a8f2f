#pragma once

#include <array>
#include <memory>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2Int.h"
#include "engine/render/Material.h"

class GridSystem;
class HorizontalCardHolder;

// Shapes over the coloured footprint of a dragged card, so the three states read without telling
// green, red and blue apart: a dot where the trap fits, a cross where it does not, a frame where it
// merges. They follow the grid's own colours. Where the trap would reach past its footprint (a flame's
// jet, a coil's or a mine's 3 x 3 box), those cells light up too.
class CardPlacementMarks : public engine::Behaviour {
public:
    enum class Mark { None, Fits, Blocked, Merges };
    // The largest footprint of the catalogue has four cells.
    static constexpr int poolSize = 4;
    // A 3 x 3 box is the widest reach.
    static constexpr int reachSize = 9;

    // The cells past the footprint that a trap of the kind at the grade hits, relative to its anchor;
    // empty for kinds that hit their footprint only.
    static std::span<const engine::Vector2Int> ReachOffsets(const struct TrapData& type, int grade);

    // Set by the scene builder.
    engine::Ref<GridSystem> grid;
    engine::Ref<HorizontalCardHolder> hand;
    std::shared_ptr<engine::Material> material;

    // What the mark over the cell shows now.
    Mark MarkAt(engine::Vector2Int cell) const;
    // Whether the cell is lit as within the dragged trap's reach.
    bool LitAt(engine::Vector2Int cell) const;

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

    void Place(engine::GameObject* root, engine::Vector2Int cell);

    std::array<Slot, poolSize> slots_;
    std::array<Slot, reachSize> reach_;
    bool built_ = false;
};
