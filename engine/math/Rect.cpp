/*
 * Tests rectangles for point containment and overlap, first sorting inverted edges through Ordered
 * when asked, and formats them as text.
 */
#include "engine/math/Rect.h"

#include <fmt/format.h>

#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The same area with a non-negative width and height.
Rect Ordered(const Rect& r) {
    // A rect with x 5 and width -3 has edges 5 and 2, and comes back as x 2, width 3.
    return Rect::MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                            Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
}

}  // namespace

bool Rect::Contains(const Vector2& point, bool allowInverse) const {
    const Rect r = allowInverse ? Ordered(*this) : *this;
    // Unsorted, a negative width or height rejects every point, as no x is both >= 5 and < 2.
    return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    const Rect a = allowInverse ? Ordered(*this) : *this;
    const Rect b = allowInverse ? Ordered(other) : other;
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

std::string Rect::ToString() const {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", x, y, width, height);
}

std::ostream& operator<<(std::ostream& out, const Rect& r) { return out << r.ToString(); }

}  // namespace engine
