/*
 * Covers float colours, their hex text form and their conversion to and from byte colours. Colour
 * arithmetic runs over all four channels without clamping, while conversion to hex or bytes clamps
 * to 0..1 first and then rounds to the nearest step of 255.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/math/Color32.h"

namespace engine {
namespace {

TEST(Color, ThreeChannelsMeanOpaque) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_EQ(Color::white() * Color::red(), Color::red());
    // Alpha takes part like any other channel: two opaque colours add up to alpha 2, and
    // subtracting them leaves 0.
    EXPECT_EQ(Color::red() + Color::green(), Color(1.0f, 1.0f, 0.0f, 2.0f));
    EXPECT_EQ(Color::white() - Color::red(), Color(0.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color::gray());
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::gray(), 2.0f), Color::white());
}

TEST(Color, HexParsesSixOrEightDigits) {
    struct Case {
        const char* text;
        std::optional<Color> color;
    };
    // The leading # is required, followed by exactly six or eight digits in either case; anything
    // else gives nullopt rather than a partial colour.
    const Case cases[] = {
        {"#FF0000", Color::red()},   {"#00ff0080", Color(0.0f, 1.0f, 0.0f, 128.0f / 255.0f)},
        {"#000000", Color::black()}, {"#FFFFFF00", Color(1.0f, 1.0f, 1.0f, 0.0f)},
        {"FF0000", std::nullopt},    {"#FF000", std::nullopt},
        {"#FF00000", std::nullopt},  {"#GG0000", std::nullopt},
        {"", std::nullopt},          {"#", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(HexToColor(c.text), c.color) << "'" << c.text << "'";
}

TEST(Color, HexRoundTrips) {
    // 0.5 * 255 = 127.5 rounds up to 128, written as 80.
    EXPECT_EQ(ColorToHex(Color(1.0f, 0.5f, 0.0f)), "#FF8000");
    EXPECT_EQ(ColorToHex(Color(2.0f, -1.0f, 0.0f, 0.0f), true), "#FF000000");
    for (const char* text : {"#12AB9F", "#0A0B0C0D"}) {
        const auto color = HexToColor(text);
        ASSERT_TRUE(color.has_value()) << text;
        // Nine characters means # plus eight digits, so alpha is written only if the text had it.
        EXPECT_EQ(ColorToHex(*color, std::string(text).size() == 9), text);
    }
}

TEST(Color32, ConvertsBothWays) {
    const Color32 bytes = Color(1.0f, 0.5f, -0.3f, 2.0f);
    EXPECT_EQ(bytes, Color32(255, 128, 0, 255));
    const Color back = Color32(255, 0, 51, 0);
    EXPECT_EQ(back, Color(1.0f, 0.0f, 0.2f, 0.0f));
    for (int value : {0, 1, 127, 128, 254, 255}) {
        const auto b = static_cast<uint8_t>(value);
        EXPECT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b)) << value;
    }
    // Halfway to 255 is 127.5, which rounds to 128; halfway to 100 is exactly 50.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 100, 255}, 0.5f), Color32(128, 128, 50, 128));
    EXPECT_EQ(Color32(10, 20, 30).ToString(), "RGBA(10, 20, 30, 255)");
}

}  // namespace
}  // namespace engine
