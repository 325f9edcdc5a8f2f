/*
 * Checks how an image takes its size from a sprite, how the filled part is worked out, how sprites
 * are registered and looked up by name, and how changes are counted for the driver. The tests set
 * values and read the results back directly, without running frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class Images : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = testing::MakeCanvas();
    }
    Canvas* canvas = nullptr;
};

TEST_F(Images, SetNativeSizeTakesTheSpritePixelsAndCollapsesStretchedAnchors) {
    RectTransform* rt = testing::MakeFill(canvas->transform(), "Picture");
    rt->SetAnchorMin({0.1f, 0.2f});
    rt->SetAnchorMax({0.9f, 0.8f});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetNativeSize();
    EXPECT_EQ(rt->anchorMax(), Vector2(0.9f, 0.8f)) << "nothing without a sprite";

    image->SetSprite(Sprite::Create("gun", {256, 128}));
    image->SetNativeSize();
    // The maximum anchor is pulled onto the minimum. With both anchors at one point sizeDelta is
    // the size itself; while they were apart it would have been added to the stretched size.
    EXPECT_EQ(rt->anchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(rt->anchorMax(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(rt->sizeDelta(), Vector2(256, 128));
    EXPECT_EQ(rt->rect().size(), Vector2(256, 128));

    // A denser sprite is smaller in canvas units.
    image->SetSprite(Sprite::Create("gun@2x", {256, 128}, {0.5f, 0.5f}, 200.0f));
    // At 200 pixels per unit instead of the usual 100, 256 x 128 pixels become 128 x 64 canvas
    // units.
    image->SetNativeSize();
    EXPECT_EQ(rt->rect().size(), Vector2(128, 64));
}

TEST_F(Images, FillAmountIsClampedAndShapesTheFilledPart) {
    Image* image = testing::MakeImage(canvas->transform(), "Ring", {0, 0, 200, 100});
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    const struct {
        float set, expected;
    } cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {1.5f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.expected);
    }
    image->SetFillAmount(0.25f);
    // A quarter of the width of 200 is 50, measured from the left edge.
    EXPECT_EQ(image->filledRect(), Rect(0, 0, 50, 100));
    image->fillOrigin = 1;
    EXPECT_EQ(image->filledRect(), Rect(150, 0, 50, 100)) << "filling from the right";
    image->fillMethod = Image::FillMethod::Vertical;
    // fillOrigin is still 1, which means the top for a vertical fill: a quarter of 100 is 25, so
    // the part starts at y = 75.
    EXPECT_EQ(image->filledRect(), Rect(0, 75, 200, 25)) << "from the top";
}

TEST_F(Images, SpritesAreFoundByName) {
    auto coin = Sprite::Create("coin", {64, 64}, {0.5f, 0.0f});
    EXPECT_EQ(Sprite::Find("coin"), coin);
    EXPECT_EQ(coin->pivot(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(coin->rect(), Rect(0, 0, 64, 64));

    // Has to exist before the calls below, whose messages it collects.
    LogCapture log;
    EXPECT_EQ(Sprite::Find("nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Sprite 'nothing' is not registered."));
    auto bad = Sprite::Create("bad", {10, 10}, {0.5f, 0.5f}, 0.0f);
    // A density of 0 would make sizes impossible to compute, so the sprite is still created but
    // with 100 in its place.
    EXPECT_FLOAT_EQ(bad->pixelsPerUnit(), 100.0f);
    EXPECT_TRUE(log.Contains("Sprite 'bad': pixelsPerUnit must be above 0; using 100."));
}

TEST_F(Images, ChangesBumpTheVersionTheDriverCaches) {
    Image* image = testing::MakeImage(canvas->transform(), "Icon", {0, 0, 10, 10});
    // Taken after the image is set up, so the checks count from here and not from an assumed
    // starting value.
    const uint32_t start = image->dirtyVersion();
    image->SetColor(Color::white());
    EXPECT_EQ(image->dirtyVersion(), start) << "no change, no redraw";
    image->SetColor(Color::red());
    image->SetSprite(Sprite::Create("x", {1, 1}));
    // One step for the colour and one for the sprite; setting white on an already white image
    // added none.
    EXPECT_EQ(image->dirtyVersion(), start + 2);
}

}  // namespace
}  // namespace engine
