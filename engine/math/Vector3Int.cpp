/*
 * Holds the parts of the integer vector that need square roots, logging, rounding or text
 * formatting. Distance goes through magnitude, streaming through ToString, and the const index
 * operator through the mutable one, so each rule is written once.
 */
#include "engine/math/Vector3Int.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

int& Vector3Int::operator[](int index) {
    if (index == 1) return y;
    if (index == 2) return z;
    if (index != 0) Debug::LogError(fmt::format("Vector3Int index {} is out of range (0..2)", index));
    return x;
}

// Casting away const writes nothing here: the other overload only picks a component, and this one
// returns a copy.
int Vector3Int::operator[](int index) const { return const_cast<Vector3Int&>(*this)[index]; }

float Vector3Int::magnitude() const {
    // A double holds every int exactly; a float would already round 16777217 to 16777216 before
    // the root.
    return static_cast<float>(std::sqrt(static_cast<double>(sqrMagnitude())));
}

float Vector3Int::Distance(const Vector3Int& a, const Vector3Int& b) { return (a - b).magnitude(); }

Vector3Int Vector3Int::FloorToInt(const Vector3& v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
}

Vector3Int Vector3Int::CeilToInt(const Vector3& v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
}

Vector3Int Vector3Int::RoundToInt(const Vector3& v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
}

std::string Vector3Int::ToString() const { return fmt::format("({}, {}, {})", x, y, z); }

std::ostream& operator<<(std::ostream& out, const Vector3Int& v) { return out << v.ToString(); }

}  // namespace engine
