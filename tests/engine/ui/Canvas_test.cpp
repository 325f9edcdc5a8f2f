/*
 * Builds small canvas trees and checks which graphics are drawn, in what order, and with what
 * colour alpha and clip rectangle. Most expectations go through DrawOrder, which walks the live
 * scene and returns object names from back to front, so a check made straight after a change shows
 * the new order without a frame being run. The rest ask a graphic directly for its depth, canvas,
 * draw colour or clip rectangle. Rectangles are given relative to the parent's lower left corner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

class Canvases : public testing::EngineTest {
protected:
    Names DrawOrder() {
        Names names;
        Canvas::ForEachGraphicInDrawOrder([&](const Graphic& g) { names.push_back(g.gameObject()->name); });
        return names;
    }
};

TEST_F(Canvases, GraphicsDrawInHierarchyOrderWithSortingCanvasesByTheirOrder) {
    Canvas* hud = testing::MakeCanvas("Hud");
    Canvas* menu = testing::MakeCanvas("Menu");
    Image* background = testing::MakeImage(menu->transform(), "Background", {0, 0, 10, 10});
    // The name is changed after creation, and DrawOrder reads names at call time, so this object
    // is listed as "Icon".
    testing::MakeImage(background->transform(), "Label", {0, 0, 10, 10})->gameObject()->name = "Icon";
    testing::MakeImage(menu->transform(), "Footer", {0, 0, 10, 10});
    testing::MakeImage(hud->transform(), "Health", {0, 0, 10, 10});
    EXPECT_EQ(DrawOrder(), (Names{"Health", "Background", "Icon", "Footer"})) << "roots in the order they came";

    hud->sortingOrder = 1;
    EXPECT_EQ(DrawOrder(), (Names{"Background", "Icon", "Footer", "Health"}));

    Canvas* face = testing::MakeCanvas("Face", background->transform());
    testing::MakeImage(face->transform(), "Card", {0, 0, 10, 10});
    EXPECT_EQ(DrawOrder(), (Names{"Background", "Icon", "Card", "Footer", "Health"})) << "in place without override";
    // Until now Face's order counts for nothing and Card follows Icon in the tree. With the
    // override, Face's 2 beats Hud's 1, so Card moves behind Health in the list and is drawn last.
    face->overrideSorting = true;
    face->sortingOrder = 2;
    EXPECT_EQ(DrawOrder(), (Names{"Background", "Icon", "Footer", "Health", "Card"}));

    // Moving Background takes its child Icon along behind Footer. Card stays last because its
    // canvas sorts by its own order.
    background->transform()->SetAsLastSibling();
    EXPECT_EQ(DrawOrder(), (Names{"Footer", "Background", "Icon", "Health", "Card"}));
    background->SetEnabled(false);
    EXPECT_EQ(DrawOrder(), (Names{"Footer", "Icon", "Health", "Card"})) << "a disabled graphic is not drawn, its children are";
    menu->SetEnabled(false);
    EXPECT_EQ(DrawOrder(), (Names{"Health"})) << "a disabled canvas hides its nested canvases too";
}

TEST_F(Canvases, DepthIsThePlaceInTheDrawOrder) {
    Canvas* canvas = testing::MakeCanvas();
    Image* a = testing::MakeImage(canvas->transform(), "A", {0, 0, 10, 10});
    Image* b = testing::MakeImage(canvas->transform(), "B", {0, 0, 10, 10});
    EXPECT_EQ(a->depth(), 0);
    EXPECT_EQ(b->depth(), 1);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(b->depth(), -1);
    Image* loose = testing::MakeImage(GameObject::Create("NoCanvas")->transform(), "Loose", {0, 0, 10, 10});
    EXPECT_EQ(loose->depth(), -1) << "a graphic under no canvas is not drawn";
    EXPECT_EQ(loose->canvas(), nullptr);
    EXPECT_EQ(a->canvas(), canvas);
}

TEST_F(Canvases, TheDriverGetsColourAlphaAndClipping) {
    Canvas* canvas = testing::MakeCanvas();
    RectTransform* panel = testing::MakeRect(canvas->transform(), "Panel", {100, 100, 200, 200});
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    panel->gameObject()->AddComponent<RectMask2D>();
    RectTransform* inner = testing::MakeRect(panel, "Inner", {50, 50, 100, 300});
    inner->gameObject()->AddComponent<RectMask2D>();
    Image* image = testing::MakeImage(inner, "Image", {0, 0, 10, 10});
    image->SetColor({1, 1, 1, 0.8f});
    image->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    // Group alphas multiply along the parents: 0.5 on Panel times 0.5 on the image gives 0.25, and
    // the colour's own 0.8 makes 0.2.
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.8f * 0.25f);
    Rect clip;
    ASSERT_TRUE(image->GetClipRect(clip));
    // Panel covers 100 to 300 on both axes; Inner covers x 150 to 250 and y 150 to 450. The
    // overlap ends at Panel's top edge, 300.
    EXPECT_EQ(clip, Rect::MinMaxRect(150, 150, 250, 300)) << "the two masks intersected";

    // Only Panel's 0.5 drops out; the image's own group still halves 0.8 to 0.4.
    image->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.8f * 0.5f);
    EXPECT_FALSE(testing::MakeImage(canvas->transform(), "Free", {0, 0, 1, 1})->GetClipRect(clip));
}

TEST_F(Canvases, GraphicsAndCanvasesGetARectangleOfTheirOwn) {
    GameObject* go = GameObject::Create("Plain");
    go->AddComponent<Canvas>();
    // transform() is asked after the Canvas is added, and must by then be a RectTransform although
    // no rectangle was requested.
    EXPECT_NE(dynamic_cast<RectTransform*>(go->transform()), nullptr);
    GameObject* label = GameObject::Create("Label", go->transform());
    auto* text = label->AddComponent<Text>();
    EXPECT_NE(text->rectTransform(), nullptr);
    EXPECT_EQ(text->canvas(), go->GetComponent<Canvas>());
}

}  // namespace
}  // namespace engine
