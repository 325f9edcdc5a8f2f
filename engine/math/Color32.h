#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/math/Color.h"

namespace engine {

// A colour with byte channels, for pixels and compact storage. Converts both ways with Color:
// to bytes by clamping to 0..1 and rounding, back by dividing by 255.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    Color32(const Color& c);
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static Color32 Lerp(const Color32& from, const Color32& to, float t);

    // "RGBA(255, 128, 0, 255)"
    std::string ToString() const;
};

constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

std::ostream& operator<<(std::ostream& out, const Color32& c);

}  // namespace engine
