#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle; (x, y) is the minimum corner. Screen and UI space.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Edge setters move one edge and keep the opposite one where it is.
    constexpr void SetXMin(float value) {
        width = xMax() - value;
        x = value;
    }
    constexpr void SetYMin(float value) {
        height = yMax() - value;
        y = value;
    }
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }
    constexpr void SetMin(const Vector2& value) {
        SetXMin(value.x);
        SetYMin(value.y);
    }
    constexpr void SetMax(const Vector2& value) {
        SetXMax(value.x);
        SetYMax(value.y);
    }
    // These keep the size.
    constexpr void SetPosition(const Vector2& value) {
        x = value.x;
        y = value.y;
    }
    constexpr void SetCenter(const Vector2& value) {
        x = value.x - width * 0.5f;
        y = value.y - height * 0.5f;
    }
    // Keeps the minimum corner.
    constexpr void SetSize(const Vector2& value) {
        width = value.x;
        height = value.y;
    }

    // Minimum edges inside, maximum edges outside, so tiled rects claim each point once.
    // allowInverse also accepts rects with a negative width or height.
    bool Contains(const Vector2& point, bool allowInverse = false) const;
    // True when the interiors share area; rects that only touch do not overlap.
    bool Overlaps(const Rect& other, bool allowInverse = false) const;

    // "(x:0.00, y:0.00, width:1.00, height:1.00)"
    std::string ToString() const;
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Rect& r);

}  // namespace engine
