/*
 * Checks the trap grid in a small engine scene: the mapping between cells and world positions,
 * occupancy, the search for a free place and the tile colours. The fixture builds the wall, the
 * parent and an initialized grid anew before each test. Footprints are lists of cell offsets added
 * to an anchor cell. Steps within a test share the grid, so later expectations build on cells and
 * colours left by earlier ones.
 */
#include "game/traps/GridSystem.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "tests/common/EngineTest.h"

namespace {

using engine::Vector2Int;
using Shape = GridSystem::Shape;

// The default 10 x 10 grid over a wall box of 8 x 5 units: tiles of 0.5.
class Grid : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* wall = engine::CreatePrimitiveObject(engine::PrimitiveType::Cube, "Wall");
        // Ten tiles would be 0.8 wide across 8 units but 0.5 high across 5; the smaller size is
        // expected, so the square tiles fit the wall.
        wall->transform()->SetLocalScale({8, 5, 1});
        engine::GameObject* parent = engine::GameObject::Create("Grid");
        parent->transform()->SetLocalPosition({0, GridSystem::verticalOffset, 0});
        grid = engine::GameObject::Create("GridSystem")->AddComponent<GridSystem>();
        grid->wall = engine::Ref<engine::GameObject>(wall);
        grid->gridParent = engine::Ref<engine::GameObject>(parent);
        grid->gridMaterial = std::make_shared<engine::Material>();
        grid->Initialize();
    }

    // Takes every cell but the given ones.
    void FillAllBut(std::initializer_list<Vector2Int> free) {
        // Everything is taken before the listed cells are freed, so a second call in the same test
        // starts over instead of keeping the earlier gaps.
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) grid->MarkAreaOccupied({x, y}, {{0, 0}});
        for (Vector2Int cell : free) grid->MarkAreaFree(cell, {{0, 0}});
    }

    GridSystem* grid = nullptr;
};

TEST_F(Grid, SizesTheTilesToTheWallAndConvertsCellsAndPositionsBothWays) {
    EXPECT_FLOAT_EQ(grid->TileSize(), 0.5f);
    // Ten tiles of 0.5 centred on x = 0 span -2.5 to 2.5, so the first centre is -2.25; vertically
    // the same -2.25 is raised by 1.1 to -1.15.
    EXPECT_EQ(grid->GetWorldPosition({0, 0}), engine::Vector3(-2.25f, -1.15f, 0));
    EXPECT_EQ(grid->GetWorldPosition({9, 9}), engine::Vector3(2.25f, 3.35f, 0));
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            EXPECT_EQ(grid->GetGridCell(grid->GetWorldPosition({x, y})), Vector2Int(x, y));
    // A border belongs to the cell above and to the right; outside positions give outside cells.
    EXPECT_EQ(grid->GetGridCell({0.0f, 1.1f, 7}), Vector2Int(5, 5));
    // Here x gives (-2.6 + 2.5) / 0.5 = -0.2, which has to round down to -1; cutting toward zero
    // would report column 0, inside the grid.
    EXPECT_EQ(grid->GetGridCell({-2.6f, -1.5f, 0}), Vector2Int(-1, -1));
    // The tiles the parent carries sit on the cells' centres.
    ASSERT_EQ(grid->gridQuads.size(), 100u);
    const engine::Vector3 tile = grid->gridQuads[9 * 10 + 9]->transform()->position();
    EXPECT_NEAR((tile - grid->GetWorldPosition({9, 9})).magnitude(), 0.0f, 1e-5f);
}

TEST_F(Grid, AFootprintIsFreeOnlyInsideTheGridAndOffTakenCells) {
    const Shape pair{{0, 0}, {1, 0}};
    EXPECT_TRUE(grid->IsAreaFree({8, 0}, pair));
    EXPECT_FALSE(grid->IsAreaFree({9, 0}, pair));
    // An empty footprint has no cell that could fail, so even an anchor outside the grid passes.
    EXPECT_TRUE(grid->IsAreaFree({-4, 20}, {}));
    grid->MarkAreaOccupied({9, 3}, pair);  // the outside half is skipped
    EXPECT_TRUE(grid->IsOccupied({9, 3}));
    EXPECT_FALSE(grid->IsAreaFree({8, 3}, pair));
    grid->MarkAreaFree({9, 3}, pair);
    EXPECT_TRUE(grid->IsAreaFree({8, 3}, pair));
}

TEST_F(Grid, TheNearestFreePlaceIsTheClosestRingThenTheSmallestColumnThenRow) {
    Vector2Int found{-1, -1};
    EXPECT_TRUE(grid->TryFindNearestFreeArea({3, 3}, {{0, 0}}, found));
    EXPECT_EQ(found, Vector2Int(3, 3));

    FillAllBut({{4, 6}, {6, 4}});
    // Both free cells are one diagonal step from (5, 5), so column 4 wins the tie over column 6.
    EXPECT_TRUE(grid->TryFindNearestFreeArea({5, 5}, {{0, 0}}, found));
    EXPECT_EQ(found, Vector2Int(4, 6));

    // A two-cell footprint needs both cells: only (0, 0)-(1, 0) fits, far from the start.
    FillAllBut({{0, 0}, {1, 0}, {9, 9}});
    // (9, 9) is next to the start, but the pair would also need (10, 9), which is outside.
    EXPECT_TRUE(grid->TryFindNearestFreeArea({9, 8}, {{0, 0}, {1, 0}}, found));
    EXPECT_EQ(found, Vector2Int(0, 0));

    FillAllBut({});
    EXPECT_FALSE(grid->TryFindNearestFreeArea({5, 5}, {{0, 0}}, found));
    EXPECT_EQ(found, Vector2Int(0, 0));
}

TEST_F(Grid, ColoursAFootprintOnTheTilesOwnCopiesAndLeavesNoStaleColour) {
    grid->MarkAreaOccupied({0, 0}, {{0, 0}});
    grid->HighlightCells({4, 4}, {{0, 0}, {1, 0}}, true);
    EXPECT_EQ(grid->TileColor({5, 4}), GridSystem::placeable);
    // The second cell, (10, 0), is outside the grid; the new highlight also has to return (5, 4)
    // to its idle colour.
    grid->HighlightCells({9, 0}, {{0, 0}, {1, 0}}, false);
    EXPECT_EQ(grid->TileColor({9, 0}), GridSystem::blocked);
    EXPECT_EQ(grid->TileColor({5, 4}), GridSystem::idleFree);
    EXPECT_EQ(grid->TileColor({0, 0}), GridSystem::idleOccupied);
    grid->HighlightCellsMerge({0, 0}, {{0, 0}});
    EXPECT_EQ(grid->TileColor({0, 0}), GridSystem::mergeable);
    EXPECT_EQ(grid->TileColor({9, 0}), GridSystem::idleFree);
    // The shared material never changes colour.
    EXPECT_EQ(grid->gridMaterial->color(), engine::Color(1, 1, 1, 1));

    // Resetting one footprint leaves another's colour alone.
    grid->HighlightCells({2, 2}, {{0, 0}}, true);
    grid->ResetHighlightCells({0, 0}, {{0, 0}});
    EXPECT_EQ(grid->TileColor({0, 0}), GridSystem::idleOccupied);
    grid->ResetHighlightCells({7, 7}, {{0, 0}});
    EXPECT_EQ(grid->TileColor({2, 2}), GridSystem::placeable);

    grid->ResetGrid();
    EXPECT_FALSE(grid->IsOccupied({0, 0}));
    EXPECT_EQ(grid->TileColor({0, 0}), GridSystem::idleFree);
    EXPECT_EQ(grid->TileColor({2, 2}), GridSystem::idleFree);
}

}  // namespace
