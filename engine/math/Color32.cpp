/*
 * Turns float colours into byte colours, then blends and prints the byte form.
 */
#include "engine/math/Color32.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Clamping first keeps the cast within 0..255; 0.5 becomes 127.5, which lround takes up to 128.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f)); }

uint8_t LerpByte(uint8_t from, uint8_t to, float t) {
    // The subtraction is done in int, so falling channels work: 200 to 100 at 0.25 gives 175.
    return static_cast<uint8_t>(std::lround(from + (to - from) * t));
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& from, const Color32& to, float t) {
    t = Mathf::Clamp01(t);
    return {LerpByte(from.r, to.r, t), LerpByte(from.g, to.g, t), LerpByte(from.b, to.b, t),
            LerpByte(from.a, to.a, t)};
}

std::string Color32::ToString() const { return fmt::format("RGBA({}, {}, {}, {})", r, g, b, a); }

std::ostream& operator<<(std::ostream& out, const Color32& c) { return out << c.ToString(); }

}  // namespace engine
