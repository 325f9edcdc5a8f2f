/*
 * Growth, overlap, distance and ray queries for a box stored as center and extents, mostly worked
 * out on its min and max corners. Growth writes new corners back through SetMinMax, and
 * SqrDistance builds on ClosestPoint. The queries expect non-negative extents: a negative one puts
 * min above max, and Contains then rejects every point.
 */
#include "engine/math/Bounds.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.min());
    Encapsulate(other.max());
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 otherLo = other.min();
    const Vector3 otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    // Clamps each axis on its own: in a box from 0 to 1, (2, 0.5, -1) gives (1, 0.5, 0).
    return Vector3::Max(min(), Vector3::Min(max(), point));
}

float Bounds::SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
    // Slabs: the ray is inside the box between the latest entry and the earliest exit of the three.
    const Vector3 lo = min();
    const Vector3 hi = max();
    // Starting at 0 rejects boxes behind the origin: a slab at -4 to -2 along the ray leaves exit
    // at -2, below entry.
    float entry = 0.0f;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // A ray parallel to this slab never crosses its faces, and dividing by zero could give
        // NaN, so only the origin decides.
        if (std::fabs(direction) < 1e-12f) {
            if (origin < lo[axis] || origin > hi[axis]) return false;
            continue;
        }
        float enter = (lo[axis] - origin) / direction;
        float leave = (hi[axis] - origin) / direction;
        if (enter > leave) std::swap(enter, leave);
        entry = Mathf::Max(entry, enter);
        exit = Mathf::Min(exit, leave);
        if (entry > exit) return false;
    }
    if (distance) *distance = entry;
    return true;
}

std::string Bounds::ToString() const {
    return fmt::format("Center: {}, Extents: {}", center.ToString(), extents.ToString());
}

std::ostream& operator<<(std::ostream& out, const Bounds& b) { return out << b.ToString(); }

}  // namespace engine
