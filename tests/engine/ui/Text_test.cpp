#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Every character 10 units wide at size 20: easy numbers.
float TenPerCharacter(std::string_view line, int size, FontStyle) {
    return static_cast<float>(line.size()) * static_cast<float>(size) * 0.5f;
}

class Texts : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Text::SetLineMeasure(&TenPerCharacter);
        Canvas* canvas = testing::MakeCanvas();
        label = testing::MakeRect(canvas->transform(), "Label", {0, 0, 100, 200})->gameObject()->AddComponent<Text>();
        label->fontSize = 20;
    }
    Text* label = nullptr;
};

TEST_F(Texts, PreferredSizesFollowTheTextTheWidthAndTheMeasure) {
    label->SetText("one two three");
    EXPECT_FLOAT_EQ(label->preferredWidth(), 130.0f) << "13 characters on one line";
    EXPECT_EQ(label->CountLines(20, 100), 2) << "'one two' and 'three'";
    EXPECT_FLOAT_EQ(label->preferredHeight(), 2 * 24.0f);
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(label->preferredHeight(), 24.0f);

    label->SetText("<b>Best Try:</b>\n5 Days");
    EXPECT_FLOAT_EQ(label->preferredWidth(), 90.0f) << "tags take no room; the longer line decides";
    EXPECT_EQ(label->CountLines(20, 0), 2);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(label->rectTransform()), 48.0f);
}

TEST_F(Texts, BestFitPicksTheLargestSizeThatFits) {
    label->SetText("abcd efgh");
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 10;
    label->resizeTextMaxSize = 60;
    // At size s a word is 2s wide and the whole text 4.5s: one line in 100 up to s = 22, a word per
    // line up to s = 50 (no word may be wider than the label).
    EXPECT_EQ(label->fontSizeForRendering(), 50) << "two lines of 1.2 x 50 fit in 200";
    label->rectTransform()->SetSizeDelta({100, 40});
    EXPECT_EQ(label->fontSizeForRendering(), 22) << "only one line fits in 40: 1.2 x 22";
    label->resizeTextForBestFit = false;
    EXPECT_EQ(label->fontSizeForRendering(), 20);
}

TEST_F(Texts, WithoutAMeasureTheWidthIsEstimatedPerCharacter) {
    Text::SetLineMeasure(nullptr);
    label->SetText("Привет");  // six characters, twelve bytes
    EXPECT_NEAR(label->preferredWidth(), 6 * 0.55f * 20, 1e-3f);
}

}  // namespace
}  // namespace engine
