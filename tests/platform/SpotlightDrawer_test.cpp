// The hole-cutting overlay as the desktop front end draws it, through the UI drawer on a software
// renderer: the screen behind is darkened everywhere but inside the circle.
#include "platform/sdl/SpotlightDrawer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiDrawer.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class SpotlightDrawing : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        text = std::make_unique<TextCache>(renderer, kFont);
        atlas = std::make_unique<SpriteAtlas>(renderer, kFont);
        drawer = std::make_unique<UiDrawer>(renderer, *atlas, *text);

        Canvas* canvas = testing::MakeCanvas("Tutorial");
        overlay = testing::MakeFill(canvas->transform(), "Overlay")->gameObject()->AddComponent<Image>();
        hole = std::make_shared<Material>(SpotlightDrawer::kShader);
        // A hole of 0.1 heights (96 px) around (270, 480) from the bottom-left.
        hole->SetVector("_Center", {0.5f, 0.5f, 0, 0});
        hole->SetFloat("_Radius", 0.1f);
        hole->SetFloat("_Aspect", static_cast<float>(kWidth) / kHeight);
        hole->SetColor("_Color", {0, 0, 0, 0.75f});
        overlay->SetMaterial(hole);
        Frames(1);
    }
    void TearDown() override {
        drawer.reset();
        atlas.reset();
        text.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        if (TTF_WasInit()) TTF_Quit();
        EngineTest::TearDown();
    }

    // Over a white screen; the red channel at a point counted from the bottom-left.
    void DrawOverWhite() {
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        drawer->Draw(kHeight);
        SDL_RenderPresent(renderer);
    }
    int RedAt(int x, int y) const {
        return static_cast<const Uint8*>(surface->pixels)[(kHeight - 1 - y) * surface->pitch + x * 4];
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextCache> text;
    std::unique_ptr<SpriteAtlas> atlas;
    std::unique_ptr<UiDrawer> drawer;
    Image* overlay = nullptr;
    std::shared_ptr<Material> hole;
};

TEST_F(SpotlightDrawing, DarkOutsideTheHoleClearInsideWithASoftRim) {
    DrawOverWhite();
    const int dark = 64;  // white under 75 % black
    EXPECT_EQ(RedAt(270, 480), 255);
    EXPECT_EQ(RedAt(270 + 90, 480), 255);  // still inside, across: the aspect keeps the hole round
    EXPECT_EQ(RedAt(270, 480 + 90), 255);
    EXPECT_NEAR(RedAt(270 + 110, 480), dark, 2);
    EXPECT_NEAR(RedAt(10, 10), dark, 2);
    EXPECT_NEAR(RedAt(530, 950), dark, 2);
    const int rim = RedAt(270, 480 + 96 + 7);  // halfway through the rim
    EXPECT_GT(rim, dark + 20);
    EXPECT_LT(rim, 255 - 20);
}

TEST_F(SpotlightDrawing, FollowsTheMaterialWhenTheHoleMovesAndDrawsNothingWhenTransparent) {
    DrawOverWhite();
    hole->SetVector("_Center", {0.25f, 0.75f, 0, 0});
    DrawOverWhite();
    EXPECT_EQ(RedAt(135, 720), 255);
    EXPECT_LT(RedAt(270, 480), 100);

    hole->SetColor("_Color", {0, 0, 0, 0});
    DrawOverWhite();
    EXPECT_EQ(RedAt(10, 10), 255);
}

}  // namespace
}  // namespace engine
