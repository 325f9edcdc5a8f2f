// The placed traps' models as the fight camera sees them, face-on from the yard: every kind at every
// grade fills most of each cell of its footprint, not only with its thin base plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/ContentFolder.h"
#include "content/prefabs/TrapPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "framework/tables/DataAssets.h"
#include "game/traps/TrapData.h"
#include "game/traps/TrapDataDatabase.h"
#include "tests/common/EngineTest.h"

namespace {

class TrapModels : public engine::testing::EngineTest {};

// The x-y extent of the model's parts over one cell (its centre at the cell's offset), the base plate
// left out.
engine::Vector2 CoverOfCell(engine::GameObject* root, engine::Vector2Int cell) {
    std::vector<engine::MeshRenderer*> parts;
    root->GetComponentsInChildren<engine::MeshRenderer>(parts);
    const float cx = cell.x * 0.5f, cy = cell.y * 0.5f;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (engine::MeshRenderer* part : parts) {
        if (part->gameObject()->name == "Plate") continue;
        const engine::Bounds b = part->bounds();
        if (std::abs(b.center.x - cx) > 0.25f || std::abs(b.center.y - cy) > 0.25f) continue;
        minX = std::min(minX, b.min().x), maxX = std::max(maxX, b.max().x);
        minY = std::min(minY, b.min().y), maxY = std::max(maxY, b.max().y);
    }
    return {std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

TEST_F(TrapModels, EveryKindAtEveryGradeFillsMostOfEachCellOfItsFootprint) {
    TrapDataDatabase catalogue;
    ASSERT_TRUE(Fenn::DataAssets::Load(catalogue, content::ContentFolder() / "data"));
    content::AttachTrapTemplates(catalogue.trapDataArray);
    ASSERT_FALSE(catalogue.trapDataArray.empty());
    for (const TrapData& type : catalogue.trapDataArray) {
        for (int grade = 0; grade <= type.MaxGrade(); ++grade) {
            engine::GameObject* root = engine::Instantiate(type.gradeTemplates[static_cast<std::size_t>(grade)]);
            for (const engine::Vector2Int& cell : type.shape) {
                const engine::Vector2 cover = CoverOfCell(root, cell);
                // 0.3 of a 0.5 cell: a placed trap reads as filling its cell at a glance.
                EXPECT_GE(cover.x, 0.3f) << type.name << " grade " << grade << " cell " << cell.x << "," << cell.y;
                EXPECT_GE(cover.y, 0.3f) << type.name << " grade " << grade << " cell " << cell.x << "," << cell.y;
            }
            engine::Object::DestroyImmediate(root);
        }
    }
}

}  // namespace
