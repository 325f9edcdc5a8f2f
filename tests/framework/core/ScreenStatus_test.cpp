/*
 * Checks that a change of screen size is noticed by a frame-by-frame comparison, raises one event,
 * and updates the width-to-height ratios.
 */
#include "framework/core/ScreenStatus.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

class ScreenStatusTest : public testing::FrameworkTest {};

TEST_F(ScreenStatusTest, TurningTheScreenRaisesOnResolutionChangedOnceOnTheNextFrame) {
    driver.SetScreenSize(540, 960);
    engine::GameObject::Create("Screen")->AddComponent<ScreenStatus>();
    int changes = 0;
    ScreenStatus::onResolutionChanged->Add([&] { ++changes; });
    Frames(3);
    EXPECT_EQ(changes, 0);
    EXPECT_FLOAT_EQ(ScreenStatus::horizontalRatio(), 540.0f / 960.0f);

    driver.SetScreenSize(960, 540);
    // Setting the size raises nothing by itself; the component sees it when the next frame runs.
    EXPECT_EQ(changes, 0);
    Frames(1);
    EXPECT_EQ(changes, 1);
    Frames(5);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(ScreenStatus::horizontalRatio(), 960.0f / 540.0f);
    EXPECT_FLOAT_EQ(ScreenStatus::verticalRatio(), 540.0f / 960.0f);

    // Only the height differs, so both sides must be compared.
    driver.SetScreenSize(960, 600);  // one side is enough
    Frames(1);
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace Fenn
