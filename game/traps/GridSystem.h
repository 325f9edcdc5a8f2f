#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/Controller.h"

// The placement grid on the wall: square cells sized to the wall, which of them traps cover, the
// nearest free place for a footprint, and the tiles that colour a footprint while a card is dragged.
class GridSystem : public Fenn::Controller {
public:
    static inline engine::Static<engine::Ref<GridSystem>> Instance;

    // The grid's centre stands this far above the scene's X axis.
    static constexpr float verticalOffset = 1.1f;

    static constexpr engine::Color idleFree{0, 0, 0, 0};
    static constexpr engine::Color idleOccupied{0, 0, 0, 0.2f};
    static constexpr engine::Color placeable{0.2f, 1, 0.2f, 0.6f};
    static constexpr engine::Color blocked{1, 0.05f, 0, 0.6f};
    static constexpr engine::Color mergeable{0.2f, 0.8f, 1, 0.6f};

    // Set by the scene builder.
    int gridWidth = 10;
    int gridHeight = 10;
    int gridLayer = 0;
    std::shared_ptr<engine::Material> gridMaterial;
    engine::Ref<engine::GameObject> gridParent;
    engine::Ref<engine::GameObject> wall;

    using Shape = std::vector<engine::Vector2Int>;

    float TileSize() const { return tileSize_; }

    void Initialize() override;
    void InitializeGrid();
    void CalculateTileSize();
    void GenerateGridVisual();
    engine::Ref<engine::MeshRenderer> CreateQuad(engine::Vector3 position);

    bool IsInside(engine::Vector2Int cell) const;
    bool IsOccupied(engine::Vector2Int cell) const { return IsInside(cell) && gridOccupied[Slot(cell)]; }
    bool IsAreaFree(engine::Vector2Int startCell, const Shape& shape) const;
    bool TryFindNearestFreeArea(engine::Vector2Int startCell, const Shape& shape,
                                engine::Vector2Int& nearestCell) const;
    void MarkAreaOccupied(engine::Vector2Int startCell, const Shape& shape) {
        SetArea(startCell, shape, true);
    }
    void MarkAreaFree(engine::Vector2Int startCell, const Shape& shape) { SetArea(startCell, shape, false); }

    engine::Vector2Int GetGridCell(engine::Vector3 worldPosition) const;
    engine::Vector3 GetWorldPosition(engine::Vector2Int gridCell) const;

    void HighlightCells(engine::Vector2Int startCell, const Shape& shape, bool isValid);
    void HighlightCellsMerge(engine::Vector2Int startCell, const Shape& shape);
    void ResetHighlightCells(engine::Vector2Int startCell, const Shape& shape);
    void ResetGridHighlight();
    void ResetGrid();

    // The colour a cell's tile shows now (idle when the grid has no tiles).
    engine::Color TileColor(engine::Vector2Int cell) const;

    // gridWidth x gridHeight flags and tiles, column-major: cell (x, y) at x * gridHeight + y.
    std::vector<char> gridOccupied;
    std::vector<engine::Ref<engine::MeshRenderer>> gridQuads;

    void OnDestroy() override;

private:
    int Slot(engine::Vector2Int cell) const { return cell.x * gridHeight + cell.y; }
    void SetArea(engine::Vector2Int startCell, const Shape& shape, bool occupied);
    void Paint(engine::Vector2Int cell, const engine::Color& color);
    void PaintArea(engine::Vector2Int startCell, const Shape& shape, const engine::Color& color);
    engine::Color IdleColor(engine::Vector2Int cell) const {
        return IsOccupied(cell) ? idleOccupied : idleFree;
    }

    float tileSize_ = 1.0f;
};
