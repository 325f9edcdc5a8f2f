/*
 * Color channel access, blending and text forms, including hex strings in both directions.
 * HexToColor divides each byte by 255 and ColorToHex multiplies back and rounds, so parsed colors
 * keep their bytes. Malformed hex gives nullopt without logging, while a bad channel index logs an
 * error.
 */
#include "engine/math/Color.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping first keeps the result within two hex digits; 0.5 becomes 127.5 and rounds to 128,
// written as 80.
int ToByte(float channel) { return static_cast<int>(std::lround(Mathf::Clamp01(channel) * 255.0f)); }

}  // namespace

float& Color::operator[](int index) {
    switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            Debug::LogError(fmt::format("Color index {} is out of range (0..3)", index));
            // A bad index falls back to red, so a write through it changes r.
            return r;
    }
}

float Color::operator[](int index) const { return const_cast<Color&>(*this)[index]; }

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

std::string Color::ToString() const {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a);
}

std::ostream& operator<<(std::ostream& out, const Color& c) { return out << c.ToString(); }

std::optional<Color> HexToColor(std::string_view text) {
    // This length check also keeps text[i + 1] in range and channel below 4 in the loop.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha stays 1 when the text has only six digits.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "#FF8000", the pair 80 is 8 * 16 + 0 = 128, giving about 0.502 for green.
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string ColorToHex(const Color& color, bool withAlpha) {
    std::string text = fmt::format("#{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b));
    if (withAlpha) text += fmt::format("{:02X}", ToByte(color.a));
    return text;
}

}  // namespace engine
