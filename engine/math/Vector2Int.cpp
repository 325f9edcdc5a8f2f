/*
 * Provides checked indexing, lengths, conversion from float vectors and text output for integer
 * vectors, leaving the rounding rules to Mathf.
 */
#include "engine/math/Vector2Int.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

int& Vector2Int::operator[](int index) {
    if (index == 1) return y;
    if (index != 0) Debug::LogError(fmt::format("Vector2Int index {} is out of range (0..1)", index));
    return x;
}

// Reuses the checked overload, which does not modify the vector when it is only read.
int Vector2Int::operator[](int index) const { return const_cast<Vector2Int&>(*this)[index]; }

float Vector2Int::magnitude() const {
    // A double holds every 32-bit int exactly, whereas a float starts rounding above 16777216, so
    // precision is lost only in the final cast.
    return static_cast<float>(std::sqrt(static_cast<double>(sqrMagnitude())));
}

float Vector2Int::Distance(const Vector2Int& a, const Vector2Int& b) { return (a - b).magnitude(); }

Vector2Int Vector2Int::FloorToInt(const Vector2& v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
}

Vector2Int Vector2Int::CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }

Vector2Int Vector2Int::RoundToInt(const Vector2& v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
}

std::string Vector2Int::ToString() const { return fmt::format("({}, {})", x, y); }

std::ostream& operator<<(std::ostream& out, const Vector2Int& v) { return out << v.ToString(); }

}  // namespace engine
