/*
 * Draws shapes over the grid while a hand card is dragged, so that a cell's state can be read
 * without its colour, and lights the cells the trap would reach. LateUpdate finds the dragged
 * card, reads back the tile colours that the card's own update set, and turns them into marks.
 * Both kinds of mark come from fixed pools, slots_ and reach_, which Build creates at the first
 * drag and which are afterwards moved, shown and hidden. The reach depends on the footprint, so it
 * is handled second.
 */
#include "game/traps/CardPlacementMarks.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/traps/Card.h"
#include "game/traps/GridSystem.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/traps/TrapData.h"

namespace {

// Just in front of the tiles, toward the camera.
constexpr float liftZ = -0.03f;

// Makes one tinted quad, the piece all the marks are built from. The tint follows the material
// because it is applied to whichever material the renderer then holds.
engine::GameObject* Bar(engine::Transform* parent, const std::shared_ptr<engine::Material>& material,
                        engine::Vector3 position, engine::Vector3 size, float degrees) {
    engine::GameObject* bar = engine::CreatePrimitiveObject(engine::PrimitiveType::Quad, "Mark Bar");
    bar->transform()->SetParent(parent, false);
    bar->transform()->SetLocalPosition(position);
    bar->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    bar->transform()->SetLocalScale(size);
    auto* renderer = bar->GetComponent<engine::MeshRenderer>();
    if (material) renderer->SetSharedMaterial(material);
    renderer->material()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.95f));
    return bar;
}

using engine::Vector2Int;

// Offsets from the card's start cell. Grade 0 reaches two cells toward negative y, grade 1 also
// two toward positive y, and grade 2 adds two each way along x.
constexpr std::array<Vector2Int, 2> flame0{{{0, -1}, {0, -2}}};
constexpr std::array<Vector2Int, 4> flame1{{{0, -1}, {0, 1}, {0, -2}, {0, 2}}};
constexpr std::array<Vector2Int, 8> flame2{
    {{0, -1}, {0, 1}, {1, 0}, {-1, 0}, {0, -2}, {0, 2}, {2, 0}, {-2, 0}}};
// The start cell and its eight neighbours.
constexpr std::array<Vector2Int, 9> box{
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

}  // namespace

// The spans view arrays with static storage, so they stay valid after the return. Flamethrower
// grades above 2 share the grade 2 cross, the box ignores the grade, and other kinds give an empty
// span, hence no lit cells.
std::span<const Vector2Int> CardPlacementMarks::ReachOffsets(const TrapData& type, int grade) {
    if (type.kind == "FlamethrowerTrap") {
        if (grade <= 0) return flame0;
        return grade == 1 ? std::span<const Vector2Int>(flame1) : std::span<const Vector2Int>(flame2);
    }
    if (type.kind == "TeslaTrap" || type.kind == "MineTrap") return box;
    return {};
}

void CardPlacementMarks::Build() {
    GridSystem* g = grid.Get();
    // Without a grid built_ stays false, so a later drag can try again.
    if (!g || built_) return;
    built_ = true;
    engine::Transform* parent = g->gridParent ? g->gridParent->transform() : nullptr;
    for (Slot& slot : slots_) {
        engine::GameObject* root = engine::GameObject::Create("Placement Mark");
        root->transform()->SetParent(parent, false);
        // Unit shapes, scaled to the tile.
        root->transform()->SetLocalScale(engine::Vector3::one() * g->TileSize());
        slot.root = engine::Ref<engine::GameObject>(root);
        // The order of the three shapes matters: Show turns on shape i for the Mark whose value is
        // i + 1.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* shape = engine::GameObject::Create("Shape", root->transform());
            slot.shapes[static_cast<std::size_t>(i)] = engine::Ref<engine::GameObject>(shape);
        }
        engine::Transform* dot = slot.shapes[0]->transform();
        Bar(dot, material, {}, {0.28f, 0.28f, 1.0f}, 45.0f);
        engine::Transform* cross = slot.shapes[1]->transform();
        Bar(cross, material, {}, {0.8f, 0.12f, 1.0f}, 45.0f);
        Bar(cross, material, {}, {0.8f, 0.12f, 1.0f}, -45.0f);
        engine::Transform* frame = slot.shapes[2]->transform();
        // Bars 0.1 thick centred 0.4 out end at 0.45, and half their 0.9 length is 0.45 too, so
        // the four meet at the corners within the tile.
        Bar(frame, material, {0.0f, 0.4f, 0.0f}, {0.9f, 0.1f, 1.0f}, 0.0f);
        Bar(frame, material, {0.0f, -0.4f, 0.0f}, {0.9f, 0.1f, 1.0f}, 0.0f);
        Bar(frame, material, {0.4f, 0.0f, 0.0f}, {0.1f, 0.9f, 1.0f}, 0.0f);
        Bar(frame, material, {-0.4f, 0.0f, 0.0f}, {0.1f, 0.9f, 1.0f}, 0.0f);
        root->SetActive(false);
    }
    for (Slot& slot : reach_) {
        engine::GameObject* root = engine::GameObject::Create("Reach Mark");
        root->transform()->SetParent(parent, false);
        root->transform()->SetLocalScale(engine::Vector3::one() * g->TileSize());
        slot.root = engine::Ref<engine::GameObject>(root);
        // A warm light over the cell, a little inset so neighbouring cells stay apart.
        engine::GameObject* light = Bar(root->transform(), material, {}, {0.86f, 0.86f, 1.0f}, 0.0f);
        light->GetComponent<engine::MeshRenderer>()->material()->SetColor(
            engine::Color(1.0f, 0.8f, 0.25f, 0.45f));
        slot.mark = Mark::None;
        root->SetActive(false);
    }
}

// Runs late so that the colours set during this frame's Card::Update are already on the tiles.
void CardPlacementMarks::LateUpdate() {
    GridSystem* g = grid.Get();
    HorizontalCardHolder* h = hand.Get();
    if (!g || !h) return;
    const Card* dragged = nullptr;
    for (const engine::Ref<Card>& card : h->cards) {
        if (card && card->isDragging) dragged = card.Get();
    }
    std::size_t used = 0;
    if (dragged && dragged->SelectedTrap()) {
        Build();
        for (const engine::Vector2Int& offset : dragged->SelectedTrap()->shape) {
            // A footprint with more cells than the pool has slots is marked in part.
            if (used >= slots_.size()) break;
            const engine::Vector2Int cell = dragged->StartCell() + offset;
            const engine::Color color = g->TileColor(cell);
            // The mark says what the tile's colour says; an idle tile (over the bin, off the grid) none.
            const Mark mark = color == GridSystem::placeable   ? Mark::Fits
                              : color == GridSystem::blocked   ? Mark::Blocked
                              : color == GridSystem::mergeable ? Mark::Merges
                                                               : Mark::None;
            // A skipped cell takes no slot, so the marks in use stay packed from slot 0; the reach
            // test below relies on that.
            if (mark == Mark::None) continue;
            Show(slots_[used++], cell, mark);
        }
    }
    // Hides what this frame did not use, which is the whole pool when no card is dragged. Before
    // Build the roots are empty, and Hide allows for that.
    for (; used < slots_.size(); ++used) Hide(slots_[used]);

    // The reach shows while the footprint does (over the grid, not over the bin), merges aside.
    std::size_t lit = 0;
    // Slot 0 being active means that at least one footprint cell is marked.
    if (dragged && dragged->SelectedTrap() && slots_[0].root && slots_[0].root->activeSelf() &&
        !dragged->CanMergeNow()) {
        for (const Vector2Int& offset : ReachOffsets(*dragged->SelectedTrap(), dragged->GetGrade())) {
            const Vector2Int cell = dragged->StartCell() + offset;
            // Cells beyond the grid's edge are dropped without using up a light.
            if (lit >= reach_.size() || !g->IsInside(cell)) continue;
            Slot& slot = reach_[lit++];
            slot.cell = cell;
            Place(slot.root.Get(), cell);
        }
    }
    for (; lit < reach_.size(); ++lit) {
        if (reach_[lit].root && reach_[lit].root->activeSelf()) reach_[lit].root->SetActive(false);
    }
}

// Turns the world position into a local one by subtracting the parent's: world x 3.5 under a
// parent at 1 gives 2.5. This holds while the parent is neither rotated nor scaled.
void CardPlacementMarks::Place(engine::GameObject* root, Vector2Int cell) {
    const engine::Vector3 p = grid->GetWorldPosition(cell);
    engine::Transform* parent = root->transform()->parent();
    const engine::Vector3 origin = parent ? parent->position() : engine::Vector3::zero();
    // A hair behind the footprint's marks, so a mark over a lit cell still reads.
    root->transform()->SetLocalPosition({p.x - origin.x, p.y - origin.y, liftZ * 0.5f});
    if (!root->activeSelf()) root->SetActive(true);
}

bool CardPlacementMarks::LitAt(Vector2Int cell) const {
    for (const Slot& slot : reach_) {
        // A hidden light keeps its old cell, so the cell counts only while the light is active.
        if (slot.root && slot.root->activeSelf() && slot.cell == cell) return true;
    }
    return false;
}

void CardPlacementMarks::Show(Slot& slot, engine::Vector2Int cell, Mark mark) {
    if (!slot.root) return;
    slot.cell = cell;
    // The shapes are switched only when the mark changes; a mark that just moves to another cell
    // keeps them.
    if (slot.mark != mark) {
        for (int i = 0; i < 3; ++i)
            slot.shapes[static_cast<std::size_t>(i)]->SetActive(i + 1 == static_cast<int>(mark));
        slot.mark = mark;
    }
    const engine::Vector3 p = grid->GetWorldPosition(cell);
    engine::Transform* parent = slot.root->transform()->parent();
    const engine::Vector3 origin = parent ? parent->position() : engine::Vector3::zero();
    slot.root->transform()->SetLocalPosition({p.x - origin.x, p.y - origin.y, liftZ});
    if (!slot.root->activeSelf()) slot.root->SetActive(true);
}

void CardPlacementMarks::Hide(Slot& slot) {
    if (slot.root && slot.root->activeSelf()) slot.root->SetActive(false);
    // Forgetting the mark makes the next Show set the shapes anew.
    slot.mark = Mark::None;
}

// Answers from what is on screen, so a cell has no mark until LateUpdate has shown one there.
CardPlacementMarks::Mark CardPlacementMarks::MarkAt(engine::Vector2Int cell) const {
    for (const Slot& slot : slots_) {
        if (slot.root && slot.root->activeSelf() && slot.cell == cell) return slot.mark;
    }
    return Mark::None;
}
