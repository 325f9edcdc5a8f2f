/*
 * Checks how a scaler turns the screen size into a canvas scale factor, and how that factor
 * affects the canvas rectangle and its children. A helper creates the canvas, attaches a scaler
 * and forces a layout pass; the tests then change the screen or the scaler's settings. After such
 * a change, either a forced update or a new frame is needed before the new factor can be read. The
 * expected numbers rest on a reference size of 1080 x 1920.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/math/MathAsserts.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::Near;

class CanvasScalers : public testing::EngineTest {
protected:
    Canvas* MakeScaledCanvas(float match) {
        Canvas* canvas = testing::MakeCanvas();
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        // Forces the layout so that callers can read the factor and the rectangle at once, without
        // running a frame.
        Canvas::ForceUpdateCanvases();
        return canvas;
    }
};

TEST_F(CanvasScalers, ScaleWithScreenSizeBlendsTheLog2Ratios) {
    struct Case {
        int width, height;
        float match, expected;
    };
    // The factor is 2 to the weighted mean of the log2 ratios of width and height to the
    // reference. For 720 x 1920 at match 0.5 the ratios are 2/3 and 1, giving sqrt(2/3), about
    // 0.816, where a plain average would give 0.833. For 1920 x 1080 the ratios 16/9 and 9/16
    // cancel out to 1.
    const Case cases[] = {
        {540, 960, 0.0f, 0.5f},      {540, 960, 1.0f, 0.5f},       {1080, 1920, 0.5f, 1.0f},
        {1440, 2560, 0.0f, 4.0f / 3}, {1440, 2560, 1.0f, 4.0f / 3}, {1920, 1080, 0.0f, 16.0f / 9},
        {1920, 1080, 1.0f, 0.5625f}, {1920, 1080, 0.5f, 1.0f},     {720, 1920, 0.5f, std::sqrt(2.0f / 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
        // Set before the canvas is built, because the helper computes the layout straight away.
        driver.SetScreenSize(c.width, c.height);
        Canvas* canvas = MakeScaledCanvas(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        // Dividing by the factor gives canvas units: 540 pixels at 0.5 are 1080 units.
        EXPECT_NEAR(canvas->rectTransform()->rect().width, w / c.expected, 1e-2f) << "the screen in canvas units";
        EXPECT_NEAR(canvas->rectTransform()->rect().height, h / c.expected, 1e-2f);
        Vector3 corners[4];
        canvas->rectTransform()->GetWorldCorners(corners);
        EXPECT_TRUE(Near(corners[0], {0, 0, 0}, 1e-2f)) << "world x, y are screen pixels";
        EXPECT_TRUE(Near(corners[2], {w, h, 0}, 1e-2f));
        // Removed at once so that the next case starts without this canvas.
        Object::DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(CanvasScalers, AChildAtTheReferenceSizeLandsOnScreenPixels) {
    Canvas* canvas = MakeScaledCanvas(0.0f);  // 540 x 960: half the reference
    RectTransform* badge = testing::AddRect(GameObject::Create("Badge", canvas->transform()));
    // Anchors and pivot all sit in the top right corner, so the anchored position is the distance
    // from the badge's top right corner to the canvas corner.
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});
    badge->SetPivot({1, 1});
    badge->SetSizeDelta({200, 120});
    badge->SetAnchoredPosition({-40, -40});
    Vector3 corners[4];
    badge->GetWorldCorners(corners);
    // At factor 0.5 the 40-unit margin is 20 pixels and the 200 x 120 badge is 100 x 60. The top
    // right corner lands on (520, 940) and the bottom left on (420, 880).
    EXPECT_TRUE(Near(corners[0], {540 - 20 - 100, 960 - 20 - 60, 0}, 1e-3f));
    EXPECT_TRUE(Near(corners[2], {520, 940, 0}, 1e-3f));
}

TEST_F(CanvasScalers, FollowsAScreenResizeOnTheNextFrame) {
    Canvas* canvas = MakeScaledCanvas(0.0f);
    driver.SetScreenSize(1080, 1920);
    // No forced update here: an ordinary frame has to pick up the new screen size by itself.
    Frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(1080, 1920));
    EXPECT_EQ(canvas->pixelRect(), Rect(0, 0, 1080, 1920));
}

TEST_F(CanvasScalers, OtherModes) {
    Canvas* canvas = MakeScaledCanvas(0.0f);
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.0f;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    // A constant factor ignores the reference size: 540 / 2 by 960 / 2.
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(270, 480));

    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    // On a square screen the ratios differ, 1 for the width and 0.5625 for the height. Expand
    // takes the smaller one and Shrink the larger.
    driver.SetScreenSize(1080, 1080);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor(), 1080.0f / 1920.0f, 1e-5f) << "the whole reference fits";
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5f);

    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f) << "without a scaler the canvas is at 1";
}

TEST_F(CanvasScalers, NestedCanvasesReportTheRootFactor) {
    Canvas* canvas = MakeScaledCanvas(0.0f);
    // This canvas gets no scaler of its own, so the 0.5 it reports (540 / 1080) comes from the
    // root canvas.
    Canvas* nested = testing::MakeCanvas("Nested", canvas->transform());
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 0.5f);
}

}  // namespace
}  // namespace engine
