/*
 * Checks the names of the 32 layers and the bit masks built from them. Names are process-wide: a
 * name set by a test lasts until Engine::ResetProcessState, which drops it and leaves the built-in
 * ones. A mask is an int with bit n set for layer n, so masks made from names compare equal to
 * hand-written shifts.
 */
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

class LayerMasks : public testing::EngineTest {};

TEST_F(LayerMasks, BuiltInLayersHaveTheirNames) {
    struct Case {
        int layer;
        const char* name;
    };
    const Case cases[] = {{0, "Default"},
                          {1, "TransparentFX"},
                          {2, "Ignore Raycast"},
                          {3, ""},
                          {4, "Water"},
                          {5, "UI"},
                          {6, ""},
                          {31, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name) << c.layer;
        // Several layers share the empty name, so it cannot lead back to one number; the lookup of
        // "" gives -1 instead.
        if (*c.name) {
            EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
        }
    }
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::NameToLayer("default"), -1) << "names are exact";
}

TEST_F(LayerMasks, GameLayersAreNamedAtStartAndForgottenOnReset) {
    EXPECT_TRUE(LayerMask::SetLayerName(8, "Enemy"));
    EXPECT_TRUE(LayerMask::SetLayerName(9, "Grid"));
    EXPECT_TRUE(LayerMask::SetLayerName(12, "Enemy"));  // a duplicate: lookups find the lowest
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Grid");
    EXPECT_EQ(LayerMask::GetMask("Enemy", "Grid"), (1 << 8) | (1 << 9));
    // GetMask takes separate names or a braced list; here bits 0 and 5 make 33.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}), (1 << 0) | (1 << 5));
    // An empty name frees the layer, and its old name is no longer found.
    EXPECT_TRUE(LayerMask::SetLayerName(9, ""));
    EXPECT_EQ(LayerMask::NameToLayer("Grid"), -1);

    Engine::ResetProcessState();
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "");
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
}

TEST_F(LayerMasks, MistakesAreReported) {
    LogCapture log;
    // An unknown name adds no bit and warns, while the known one still counts: the result is 16.
    EXPECT_EQ(LayerMask::GetMask("Water", "Enemey"), 1 << 4);
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Bullets"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Bullets"));
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(log.Texts(LogType::Warning),
              std::vector<std::string>{"LayerMask.GetMask: no layer is named 'Enemey'."});
    EXPECT_EQ(log.Texts(LogType::Error),
              (std::vector<std::string>{
                  "LayerMask.SetLayerName: layer 2 is the built-in 'Ignore Raycast' and keeps its name.",
                  "LayerMask.SetLayerName: layer 32 is outside 0..31."}));
}

TEST_F(LayerMasks, AMaskHoldsLayersAsBits) {
    // Being constexpr, the mask must be buildable at compile time. Bit 31 is the sign bit, so the
    // int is negative and layer 31 must still be found.
    constexpr LayerMask mask = (1 << 8) | (1 << 31);
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(0));
    // Shifting an int by -1 or 32 is undefined, so these layers need an answer that does not come
    // from a shift.
    EXPECT_FALSE(mask.Contains(-1));
    EXPECT_FALSE(mask.Contains(32));
    EXPECT_EQ(static_cast<int>(mask), (1 << 8) | (1 << 31));
}

}  // namespace
}  // namespace engine
