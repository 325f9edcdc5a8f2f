/*
 * Maps between world positions and cells, tracks which cells are covered and colours the tiles to
 * match. InitializeGrid must run before the occupancy calls, because it sizes the flags they
 * index. Placement code asks whether a footprint fits, then marks it; the highlight calls only
 * repaint tiles and never touch occupancy. A tile's idle colour is worked out from the flags
 * whenever it is painted, so marking an area does not change its look until the next repaint.
 */
#include "game/traps/GridSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

void GridSystem::Initialize() {
    Instance = engine::Ref<GridSystem>(this);
    InitializeGrid();
}

void GridSystem::OnDestroy() {
    // Cleared only if it still names this grid, so a grid registered later stays reachable.
    if (Instance->Get() == this) Instance = engine::Ref<GridSystem>();
}

void GridSystem::InitializeGrid() {
    // The order matters: the tiles are built with the size found here, and their first colouring
    // reads the occupancy flags.
    CalculateTileSize();
    gridOccupied.assign(static_cast<std::size_t>(gridWidth * gridHeight), 0);
    GenerateGridVisual();
}

void GridSystem::CalculateTileSize() {
    const engine::Renderer* renderer = wall ? wall->GetComponent<engine::Renderer>() : nullptr;
    // Without a wall or its renderer the earlier tile size stays, which is 1 at the start.
    if (!renderer) return;
    const engine::Vector3 size = renderer->bounds().size();
    // The smaller fit keeps cells square and within the wall: a 20 x 10 wall with 10 x 10 cells
    // gives min(2, 1) = 1.
    tileSize_ = std::min(size.x / static_cast<float>(gridWidth), size.y / static_cast<float>(gridHeight));
}

void GridSystem::GenerateGridVisual() {
    gridQuads.assign(static_cast<std::size_t>(gridWidth * gridHeight), engine::Ref<engine::MeshRenderer>());
    for (int x = 0; x < gridWidth; ++x) {
        for (int y = 0; y < gridHeight; ++y) {
            const float half = tileSize_ / 2;
            // Centres the tiles on the parent: with 10 columns of size 1, column 0 sits at -5 + 0
            // + 0.5 = -4.5 and column 9 at 4.5. Unlike GetWorldPosition, this adds no
            // verticalOffset.
            gridQuads[Slot({x, y})] = CreateQuad(
                {-gridWidth * half + x * tileSize_ + half, -gridHeight * half + y * tileSize_ + half, 0.0f});
        }
    }
    ResetGridHighlight();
}

engine::Ref<engine::MeshRenderer> GridSystem::CreateQuad(engine::Vector3 position) {
    engine::GameObject* tile = engine::CreatePrimitiveObject(engine::PrimitiveType::Quad, "GridTile");
    tile->transform()->SetParent(gridParent ? gridParent->transform() : nullptr, false);
    tile->transform()->SetLocalPosition(position);
    tile->transform()->SetLocalScale(engine::Vector3(tileSize_, tileSize_, tileSize_));
    auto* renderer = tile->GetComponent<engine::MeshRenderer>();
    if (gridMaterial) renderer->SetSharedMaterial(gridMaterial);
    // Each tile takes its own copy now, so colouring a drag later allocates nothing.
    renderer->material();
    return engine::Ref<engine::MeshRenderer>(renderer);
}

bool GridSystem::IsInside(engine::Vector2Int cell) const {
    return cell.x >= 0 && cell.x < gridWidth && cell.y >= 0 && cell.y < gridHeight;
}

bool GridSystem::IsAreaFree(engine::Vector2Int startCell, const Shape& shape) const {
    for (const engine::Vector2Int& offset : shape) {
        const engine::Vector2Int cell = startCell + offset;
        // The bounds test must come first, as Slot does not check its cell: with a height of 10,
        // the outside cell (0, 10) would read slot 10, which belongs to (1, 0).
        if (!IsInside(cell) || gridOccupied[Slot(cell)]) return false;
    }
    return true;
}

// Tries the start cell, then squares growing around it. Inner cells are tried again at each radius
// but have already failed, so the first success lies on the newest ring. Distance is thus the
// larger of the x and y steps, and ties go to the lowest x, then the lowest y.
bool GridSystem::TryFindNearestFreeArea(engine::Vector2Int startCell, const Shape& shape,
                                        engine::Vector2Int& nearestCell) const {
    // Enough to reach every cell from a start anywhere inside the grid.
    const int radius = std::max(gridWidth, gridHeight);
    for (int r = 0; r <= radius; ++r) {
        for (int dx = -r; dx <= r; ++dx) {
            for (int dy = -r; dy <= r; ++dy) {
                const engine::Vector2Int anchor = startCell + engine::Vector2Int(dx, dy);
                if (IsInside(anchor) && IsAreaFree(anchor, shape)) {
                    nearestCell = anchor;
                    return true;
                }
            }
        }
    }
    // Only a filler, as (0, 0) is also a real cell; callers must go by the return value.
    nearestCell = {0, 0};
    return false;
}

void GridSystem::SetArea(engine::Vector2Int startCell, const Shape& shape, bool occupied) {
    for (const engine::Vector2Int& offset : shape) {
        const engine::Vector2Int cell = startCell + offset;
        // Cells outside are skipped one by one, so the rest of the footprint is still marked.
        if (IsInside(cell)) gridOccupied[Slot(cell)] = occupied;
    }
}

engine::Vector2Int GridSystem::GetGridCell(engine::Vector3 worldPosition) const {
    // Floor rather than a plain cast, which rounds towards zero: with 10 columns of size 1, x =
    // -5.2 gives -0.2 and so column -1, outside the grid, instead of column 0. The result is not
    // limited to the grid, so callers need IsInside.
    const float column = std::floor((worldPosition.x + tileSize_ * gridWidth * 0.5f) / tileSize_);
    const float row =
        std::floor((worldPosition.y - (-tileSize_ * gridHeight * 0.5f + verticalOffset)) / tileSize_);
    return {static_cast<int>(column), static_cast<int>(row)};
}

// Gives the cell's centre, the reverse of GetGridCell. In a 10 x 10 grid of size 1, cell (0, 0)
// lies at x = -4.5 and y = -4.5 + 1.1 = -3.4.
engine::Vector3 GridSystem::GetWorldPosition(engine::Vector2Int gridCell) const {
    return {tileSize_ * 0.5f + gridCell.x * tileSize_ - gridWidth * tileSize_ * 0.5f,
            tileSize_ * 0.5f + gridCell.y * tileSize_ - gridHeight * tileSize_ * 0.5f + verticalOffset, 0.0f};
}

void GridSystem::Paint(engine::Vector2Int cell, const engine::Color& color) {
    // Footprints may hang over the edge while dragged, so outside cells are passed over quietly.
    if (!IsInside(cell) || gridQuads.empty()) return;
    if (engine::MeshRenderer* tile = gridQuads[Slot(cell)].Get()) tile->material()->SetColor(color);
}

void GridSystem::PaintArea(engine::Vector2Int startCell, const Shape& shape, const engine::Color& color) {
    for (const engine::Vector2Int& offset : shape) Paint(startCell + offset, color);
}

engine::Color GridSystem::TileColor(engine::Vector2Int cell) const {
    if (!IsInside(cell) || gridQuads.empty() || !gridQuads[Slot(cell)]) return IdleColor(cell);
    return gridQuads[Slot(cell)]->sharedMaterial()->color();
}

void GridSystem::ResetGridHighlight() {
    for (int x = 0; x < gridWidth; ++x) {
        for (int y = 0; y < gridHeight; ++y) Paint({x, y}, IdleColor({x, y}));
    }
}

void GridSystem::HighlightCells(engine::Vector2Int startCell, const Shape& shape, bool isValid) {
    // Clears the whole grid first, so the footprint painted at the previous cell does not linger.
    ResetGridHighlight();
    PaintArea(startCell, shape, isValid ? placeable : blocked);
}

void GridSystem::HighlightCellsMerge(engine::Vector2Int startCell, const Shape& shape) {
    ResetGridHighlight();
    PaintArea(startCell, shape, mergeable);
}

void GridSystem::ResetHighlightCells(engine::Vector2Int startCell, const Shape& shape) {
    // Restores just these cells, each by its own occupancy, and leaves other highlights alone.
    for (const engine::Vector2Int& offset : shape) Paint(startCell + offset, IdleColor(startCell + offset));
}

void GridSystem::ResetGrid() {
    // The flags go first, because the repaint would otherwise tint the old cells as occupied.
    std::fill(gridOccupied.begin(), gridOccupied.end(), 0);
    ResetGridHighlight();
}
