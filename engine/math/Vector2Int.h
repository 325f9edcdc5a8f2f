/*
 * Defines an integer grid vector with componentwise arithmetic, exact comparison and a hash, so it
 * can serve as a key in unordered containers. It converts implicitly to Vector2, while the way
 * back goes through a named floor, ceiling or round function that makes the rounding explicit.
 * Arithmetic stays in int, so callers must keep results within its range.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

// An integer 2-D vector: grid cells, tile coordinates. Hashable, for unordered containers.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}
    // Being implicit, this lets a cell be passed wherever a Vector2 is expected. Components beyond
    // 16777216 in size may be rounded, as float cannot hold every larger integer.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    // 0 is x, 1 is y; any other index logs an error and gives x.
    int& operator[](int index);
    int operator[](int index) const;

    // The sum must fit in int, and magnitude and Distance depend on it too. With a 32-bit int,
    // components up to 32767 in size fit, but (46341, 0) already exceeds the limit.
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const;

    constexpr Vector2Int& operator+=(const Vector2Int& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(const Vector2Int& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2Int& operator*=(int s) {
        x *= s;
        y *= s;
        return *this;
    }

    static float Distance(const Vector2Int& a, const Vector2Int& b);
    static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) {
        return {a.x * b.x, a.y * b.y};
    }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // The cell holding v, and the nearest cell (halves to even, as Mathf::RoundToInt).
    static Vector2Int FloorToInt(const Vector2& v);
    static Vector2Int CeilToInt(const Vector2& v);
    static Vector2Int RoundToInt(const Vector2& v);

    // "(1, 2)"
    std::string ToString() const;
};

constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2Int operator-(const Vector2Int& v) { return {-v.x, -v.y}; }
constexpr Vector2Int operator*(const Vector2Int& v, int s) { return {v.x * s, v.y * s}; }
constexpr Vector2Int operator*(int s, const Vector2Int& v) { return {v.x * s, v.y * s}; }
// Componentwise like Scale, not a dot product: (2, 3) * (4, 5) is (8, 15).
constexpr Vector2Int operator*(const Vector2Int& a, const Vector2Int& b) { return {a.x * b.x, a.y * b.y}; }
constexpr bool operator==(const Vector2Int& a, const Vector2Int& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Vector2Int& a, const Vector2Int& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Vector2Int& v);

}  // namespace engine

// Uses just x and y, the fields operator== compares, so equal vectors hash alike as unordered
// containers require. A field added to one must be considered for the other.
template <>
struct std::hash<engine::Vector2Int> {
    std::size_t operator()(const engine::Vector2Int& v) const noexcept {
        // Going through unsigned keeps a negative component from being sign-extended into the
        // upper half of a 64-bit size_t.
        const auto ux = static_cast<std::size_t>(static_cast<unsigned>(v.x));
        const auto uy = static_cast<std::size_t>(static_cast<unsigned>(v.y));
        // x and y are mixed differently, so swapped components such as (1, 0) and (0, 1) get
        // different values. Unsigned arithmetic wraps, so overflow here is well defined.
        return ux * 0x9E3779B1u ^ (uy + 0x7F4A7C15u + (ux << 6) + (ux >> 2));
    }
};
