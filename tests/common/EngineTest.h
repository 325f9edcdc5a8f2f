#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "platform/headless/HeadlessDriver.h"

namespace engine::testing {

// The fixture of every test that runs engine code: clean process state, a seeded random generator,
// a preference store in memory, a scratch data folder, and a headless driver to step frames and give
// input the way a player does.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Step(double seconds) { driver.Step(seconds); }
    void Frames(int count) { driver.Frames(count); }
    void PointerDown(Vector2 point) { driver.PointerDown(point); }
    void PointerMove(Vector2 point) { driver.PointerMove(point); }
    void PointerUp(Vector2 point) { driver.PointerUp(point); }
    void TapAt(Vector2 point) { driver.TapAt(point); }
    void Drag(Vector2 from, Vector2 to, int steps = 8) { driver.Drag(from, to, steps); }
    // Taps the centre of a UI element on a screen-space canvas (a button, say) as a player would.
    void Click(const Component* element);

    // A folder that exists for this test only.
    const std::filesystem::path& scratchFolder() const { return scratch_; }

    HeadlessDriver driver;

private:
    std::filesystem::path scratch_;
};

}  // namespace engine::testing
