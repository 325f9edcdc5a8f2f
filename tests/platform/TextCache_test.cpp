#include "platform/sdl/TextCache.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A software renderer over a plain surface: no window or display needed.
class TextCacheTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        if (TTF_WasInit()) TTF_Quit();
        EngineTest::TearDown();
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(TextCacheTest, TheSameTextSizeAndColourReuseOneTexture) {
    TextCache cache(renderer, kFont);
    const TextCache::Line* first = cache.Get("Clicks: 3", 32, Color32(255, 255, 255));
    ASSERT_NE(first, nullptr);
    const TextCache::Line* again = cache.Get("Clicks: 3", 32, Color32(255, 255, 255));
    EXPECT_EQ(again->texture, first->texture);
    EXPECT_EQ(cache.texturesCreated(), 1);
    // Alpha is applied when drawing, so a fading label keeps its texture.
    cache.Get("Clicks: 3", 32, Color32(255, 255, 255, 40));
    EXPECT_EQ(cache.texturesCreated(), 1);
}

TEST_F(TextCacheTest, TextSizeColourAndStyleEachMakeTheirOwnTexture) {
    TextCache cache(renderer, kFont);
    cache.Get("Row 1", 20, Color32(0, 0, 0));
    cache.Get("Row 2", 20, Color32(0, 0, 0));
    cache.Get("Row 1", 24, Color32(0, 0, 0));
    cache.Get("Row 1", 20, Color32(255, 0, 0));
    cache.Get("Row 1", 20, Color32(0, 0, 0), TTF_STYLE_BOLD);
    EXPECT_EQ(cache.texturesCreated(), 5);
    EXPECT_EQ(cache.size(), 5u);
}

TEST_F(TextCacheTest, RussianAndTurkishLettersAreMeasuredAndDrawn) {
    TextCache cache(renderer, kFont);
    for (const char* text : {"Привет", "çalışkan öğrenci", "ĞÜŞİÖÇ ЁЖЩ"}) {
        const TextCache::Line* line = cache.Get(text, 24, Color32(255, 255, 255));
        ASSERT_NE(line, nullptr) << text;
        EXPECT_GT(line->width, 24) << text;
        EXPECT_EQ(line->width, cache.Measure(text, 24)) << text;
    }
}

TEST_F(TextCacheTest, TextNotDrawnForAWhileIsDropped) {
    TextCache cache(renderer, kFont);
    cache.Get("kept", 20, Color32(0, 0, 0));
    cache.Get("dropped", 20, Color32(0, 0, 0));
    for (int frame = 0; frame < 5; ++frame) {
        cache.Get("kept", 20, Color32(0, 0, 0));
        cache.EndFrame(3);
    }
    EXPECT_EQ(cache.size(), 1u);
    cache.Get("kept", 20, Color32(0, 0, 0));
    EXPECT_EQ(cache.texturesCreated(), 2);
}

// Draws a line on green at (2, 2) and gives the colours met along its middle row, left to right,
// each run of one kind once: 'g' green, 'w' white-ish glyph, 'o' the blue outline, '?' a blend.
std::string MiddleRow(SDL_Renderer* renderer, SDL_Surface* surface, const TextCache::Line& line) {
    SDL_SetRenderDrawColor(renderer, 0, 255, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect at{2, 2, line.width, line.height};
    SDL_RenderCopy(renderer, line.texture, nullptr, &at);
    SDL_RenderFlush(renderer);
    const int y = 2 + line.height / 2;
    std::string runs;
    for (int x = 0; x < surface->w; ++x) {
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        const char kind = p[1] > 200 && p[0] < 60 && p[2] < 60   ? 'g'
                          : p[0] > 200 && p[1] > 200 && p[2] > 200 ? 'w'
                          : p[2] > 200 && p[0] < 60 && p[1] < 60   ? 'o'
                                                                   : '?';
        if (kind != '?' && (runs.empty() || runs.back() != kind)) runs.push_back(kind);
    }
    return runs;
}

TEST_F(TextCacheTest, AnOutlineRingsTheGlyphsInItsColourAndGrowsTheLine) {
    TextCache cache(renderer, kFont);
    const TextCache::Line* plain = cache.Get("I", 40, Color32(255, 255, 255));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(MiddleRow(renderer, surface, *plain), "gwg");

    const TextCache::Line* ringed = cache.Get("I", 40, Color32(255, 255, 255), TTF_STYLE_NORMAL, 3, Color32(0, 0, 255));
    ASSERT_NE(ringed, nullptr);
    EXPECT_EQ(ringed->width, plain->width + 6);
    EXPECT_EQ(ringed->height, plain->height + 6);
    // Green, the ring, the white stroke of the I, the ring again, green.
    EXPECT_EQ(MiddleRow(renderer, surface, *ringed), "gowog");

    // The outline's width and colour are part of the texture; the same outline reuses it.
    cache.Get("I", 40, Color32(255, 255, 255), TTF_STYLE_NORMAL, 3, Color32(0, 0, 255));
    EXPECT_EQ(cache.texturesCreated(), 2);
    cache.Get("I", 40, Color32(255, 255, 255), TTF_STYLE_NORMAL, 3, Color32(0, 0, 0));
    cache.Get("I", 40, Color32(255, 255, 255), TTF_STYLE_NORMAL, 2, Color32(0, 0, 255));
    EXPECT_EQ(cache.texturesCreated(), 4);
    // The outline takes no room in the layout's measure.
    EXPECT_EQ(cache.Measure("I", 40), plain->width);
}

TEST_F(TextCacheTest, AMissingFontLogsOnceAndDrawsNothing) {
    LogCapture log;
    TextCache cache(renderer, "/nonexistent/font.ttf");
    EXPECT_EQ(cache.Get("hello", 20, Color32(0, 0, 0)), nullptr);
    EXPECT_EQ(cache.Get("again", 20, Color32(0, 0, 0)), nullptr);
    EXPECT_EQ(cache.Measure("hello", 20), 0);
    EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
}

}  // namespace
}  // namespace engine
