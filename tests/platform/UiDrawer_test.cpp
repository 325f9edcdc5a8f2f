// The UI drawer over a software renderer: a label's Outline rings its glyphs on screen.
#include "platform/sdl/UiDrawer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kWidth = 120;
constexpr int kHeight = 80;

class UiDrawerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetScreenSize(kWidth, kHeight);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        text = std::make_unique<TextCache>(renderer, kFont);
        atlas = std::make_unique<SpriteAtlas>(renderer, kFont);
        drawer = std::make_unique<UiDrawer>(renderer, *atlas, *text);
        drawer->InstallTextMeasure();

        Canvas* canvas = testing::MakeCanvas();
        label = testing::MakeFill(canvas->transform(), "Label")->gameObject()->AddComponent<Text>();
        label->SetText("I");
        label->fontSize = 40;
        label->alignment = TextAnchor::MiddleCenter;
        label->SetColor(Color::white());
    }
    void TearDown() override {
        Text::SetLineMeasure(nullptr);
        drawer.reset();
        atlas.reset();
        text.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        if (TTF_WasInit()) TTF_Quit();
        EngineTest::TearDown();
    }

    // Draws the UI on green and reads the middle row, left to right: 'g' green, 'w' the white glyph,
    // 'o' the blue outline; blends between them are left out.
    std::string MiddleRow() {
        Canvas::ForceUpdateCanvases();
        SDL_SetRenderDrawColor(renderer, 0, 255, 0, 255);
        SDL_RenderClear(renderer);
        drawer->Draw(kHeight);
        SDL_RenderFlush(renderer);
        std::string row;
        for (int x = 0; x < kWidth; ++x) {
            const Uint8* p = static_cast<const Uint8*>(surface->pixels) + (kHeight / 2) * surface->pitch + x * 4;
            if (p[1] > 200 && p[0] < 60 && p[2] < 60) row.push_back('g');
            else if (p[0] > 200 && p[1] > 200 && p[2] > 200) row.push_back('w');
            else if (p[2] > 200 && p[0] < 60 && p[1] < 60) row.push_back('o');
        }
        return row;
    }
    static std::string Runs(const std::string& row) {
        std::string runs;
        for (const char c : row)
            if (runs.empty() || runs.back() != c) runs.push_back(c);
        return runs;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextCache> text;
    std::unique_ptr<SpriteAtlas> atlas;
    std::unique_ptr<UiDrawer> drawer;
    Text* label = nullptr;
};

TEST_F(UiDrawerTest, ALabelsOutlineRingsItsGlyphsInItsColourUntilDisabled) {
    EXPECT_EQ(Runs(MiddleRow()), "gwg");

    auto* outline = label->gameObject()->AddComponent<Outline>();
    outline->effectColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    outline->effectDistance = {3.0f, -3.0f};
    const std::string ringed = MiddleRow();
    EXPECT_EQ(Runs(ringed), "gowog");
    // Three canvas units on a canvas of scale 1: about three pixels each side (blends left out).
    const size_t ringPixels = ringed.find('w') - ringed.find('o');
    EXPECT_GE(ringPixels, 2u);
    EXPECT_LE(ringPixels, 3u);

    outline->SetEnabled(false);
    EXPECT_EQ(Runs(MiddleRow()), "gwg");
}

// A card face's finish, read from its material as the card faces set it: plain, the negative (the
// opposite hue at the same lightness), or a rainbow band that moves with the face's tilt.
TEST_F(UiDrawerTest, ACardFacesFinishFollowsItsEditionAndTilt) {
    label->SetText("");
    Image* face = testing::MakeFill(label->transform()->parent(), "Face")->gameObject()->AddComponent<Image>();
    const SDL_Color plain{200, 150, 50, 255};
    face->SetColor(Color(plain.r / 255.0f, plain.g / 255.0f, plain.b / 255.0f, 1.0f));
    auto material = std::make_shared<Material>("UI/Card");
    face->SetMaterial(material);
    // The pixel at a fraction of the face's width, half way up.
    auto at = [this](float u) {
        Canvas::ForceUpdateCanvases();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        drawer->Draw(kHeight);
        SDL_RenderFlush(renderer);
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + (kHeight / 2) * surface->pitch +
                         static_cast<int>(u * kWidth) * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> asIs{plain.r, plain.g, plain.b};
    EXPECT_EQ(at(0.5f), asIs) << "no edition";

    material->EnableKeyword("_EDITION_REGULAR");
    EXPECT_EQ(at(0.2f), asIs);
    EXPECT_EQ(at(0.8f), asIs);

    material->SetShaderKeywords(std::vector<std::string>{"_EDITION_NEGATIVE"});
    const SDL_Color negative = SpriteAtlas::NegativeOf(plain);
    EXPECT_EQ(at(0.5f), (std::vector<int>{negative.r, negative.g, negative.b}));
    EXPECT_GT(negative.b, negative.r) << "the opposite hue: blue where it was orange";
    EXPECT_NEAR((negative.r + negative.g + negative.b) / 3, (plain.r + plain.g + plain.b) / 3, 2);
    // A sprite's negative is the atlas's twin picture, under the face's own (white) tint.
    ASSERT_EQ(atlas->Build({{"sprites", {{{"name", "face"}, {"size", {8, 8}}, {"fill", "#c89632"}}}}}), 1);
    face->SetSprite(Sprite::Find("face"));
    face->SetColor(Color::white());
    EXPECT_EQ(at(0.5f), (std::vector<int>{negative.r, negative.g, negative.b}));
    face->SetSprite(nullptr);
    face->SetColor(Color(plain.r / 255.0f, plain.g / 255.0f, plain.b / 255.0f, 1.0f));

    // Leaning one way puts the band on the left; the other way, on the right.
    material->SetShaderKeywords(std::vector<std::string>{"_EDITION_POLYCHROME"});
    auto lit = [&](float u) {
        const std::vector<int> p = at(u);
        return std::abs(p[0] - plain.r) + std::abs(p[1] - plain.g) + std::abs(p[2] - plain.b);
    };
    material->SetVector("_Rotation", Vector4(-0.2f, 0.0f, 0.0f, 0.0f));
    EXPECT_GT(lit(0.22f), 60);
    EXPECT_EQ(lit(0.85f), 0);
    material->SetVector("_Rotation", Vector4(0.2f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(lit(0.15f), 0);
    EXPECT_GT(lit(0.78f), 60);
}

}  // namespace
}  // namespace engine
