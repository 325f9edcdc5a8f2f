/*
 * Checks how a slider turns a pointer position or a value set by code into its value, its fill and
 * its change reports. The fill is drawn by moving its anchors, so the tests read those anchors as
 * fractions of the slider's length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// A 200-wide slider at x 100..300 whose fill spans its whole rectangle.
class Sliders : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing::MakeEventSystem();
        Canvas* canvas = testing::MakeCanvas();
        Image* background = testing::MakeImage(canvas->transform(), "Slider", {100, 100, 200, 40});
        slider = background->gameObject()->AddComponent<Slider>();
        RectTransform* area = testing::MakeFill(background->transform(), "Fill Area");
        fill = testing::MakeFill(area, "Fill");
        slider->fillRect = fill;
        // A range of 0 to 10 makes the value ten times the fraction. The listener is added last,
        // so the set-up leaves no entries in values.
        slider->SetMaxValue(10);
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> values;
};

TEST_F(Sliders, PressingAndDraggingPickTheValueUnderThePointer) {
    // x = 150 is 50 of the 200 units along: a fraction of 0.25 and a value of 2.5.
    PointerDown({150, 120});
    Frames(1);
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    EXPECT_NEAR(fill->anchorMax().x, 0.25f, 1e-5f);
    PointerMove({400, 120});  // past the end
    Frames(1);
    PointerUp({400, 120});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // The release changes nothing, so it adds no third entry.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f}));
}

TEST_F(Sliders, ValuesAreClampedAndOptionallyWhole) {
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(values.empty()) << "already at the minimum";
    slider->SetWholeNumbers(true);
    // Rounded to the nearest whole number, 4, before it is stored and reported.
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    slider->SetValueWithoutNotify(7);
    EXPECT_EQ(values, (std::vector<float>{4.0f}));
    slider->direction = Slider::Direction::RightToLeft;
    // 2 of 10 is a fifth, so the fill runs from 1 - 0.2 = 0.8 to the right end.
    slider->SetValue(2);
    EXPECT_NEAR(fill->anchorMin().x, 0.8f, 1e-5f) << "filled from the right";
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
}

}  // namespace
}  // namespace engine
