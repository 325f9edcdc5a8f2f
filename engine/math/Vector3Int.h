/*
 * Integer counterpart of Vector3 for cell coordinates. Values go to floats through the implicit
 * conversion and come back through a named rounding function, so the way a fraction is lost is
 * chosen at the call. Equality compares all three components and the std::hash specialization
 * mixes the same three, so equal cells hash alike.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

// An integer 3-D vector: voxel and grid cells. Hashable, for unordered containers.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z = 0) : x(x), y(y), z(z) {}
    // Implicit, so a cell can be passed where a Vector3 is expected. Components beyond 16777216 in
    // size may be rounded, since a float has 24 bits of precision.
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    // 0 is x, 1 is y, 2 is z; any other index logs an error and gives x.
    int& operator[](int index);
    int operator[](int index) const;

    // Products and sum are plain int, so the total must stay within 2147483647: (46340, 0, 0)
    // fits, (46341, 0, 0) does not.
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const;

    constexpr Vector3Int& operator+=(const Vector3Int& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3Int& operator-=(const Vector3Int& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3Int& operator*=(int s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }

    static float Distance(const Vector3Int& a, const Vector3Int& b);
    static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Works per component, so the result may equal neither input: (1, 5, 2) and (3, 0, 2) give (1,
    // 0, 2).
    static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // The cell holding v, and the nearest cell (halves to even, as Mathf::RoundToInt).
    static Vector3Int FloorToInt(const Vector3& v);
    static Vector3Int CeilToInt(const Vector3& v);
    static Vector3Int RoundToInt(const Vector3& v);

    // "(1, 2, 3)"
    std::string ToString() const;
};

constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3Int operator-(const Vector3Int& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3Int operator*(const Vector3Int& v, int s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3Int operator*(int s, const Vector3Int& v) { return {v.x * s, v.y * s, v.z * s}; }
// Component by component, like Scale; not a dot or cross product.
constexpr Vector3Int operator*(const Vector3Int& a, const Vector3Int& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr bool operator==(const Vector3Int& a, const Vector3Int& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(const Vector3Int& a, const Vector3Int& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Vector3Int& v);

}  // namespace engine

template <>
struct std::hash<engine::Vector3Int> {
    std::size_t operator()(const engine::Vector3Int& v) const noexcept {
        // The cast to unsigned keeps a negative coordinate to its own 32 bits instead of
        // sign-extending it across a 64-bit size_t.
        std::size_t h = static_cast<unsigned>(v.x);
        // Multiplication binds before ^, so the earlier components are spread before the next is
        // mixed in. Order therefore counts: (0, 0, 1) hashes to 1, while (0, 1, 0) hashes to
        // 0x9E3779B1. Overflow wraps, as the arithmetic is unsigned.
        h = h * 0x9E3779B1u ^ static_cast<unsigned>(v.y);
        h = h * 0x9E3779B1u ^ static_cast<unsigned>(v.z);
        return h;
    }
};
