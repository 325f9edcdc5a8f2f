/*
 * Builds planes and answers distance, projection and ray queries, with the plane equation resting
 * on a normal normalised at construction.
 */
#include "engine/math/Plane.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

namespace engine {

// normal is declared before distance and so initialised first; the dot product must use the unit
// member, not inNormal.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

Plane::Plane(const Vector3& inNormal, float distance) : normal(inNormal.normalized()), distance(distance) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

float Plane::GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const {
    return point - normal * GetDistanceToPoint(point);
}

// Negating both terms keeps the same points and swaps the sides.
Plane Plane::flipped() const { return Plane(-normal, -distance); }

void Plane::Flip() { *this = flipped(); }

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    // The negated signed distance of the origin: 5 above a ground plane, looking straight down,
    // gives -5 / -1 = 5.
    const float height = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    enter = height / along;
    return enter > 0.0f;
}

std::string Plane::ToString() const {
    return fmt::format("(normal:{}, distance:{:.2f})", normal.ToString(), distance);
}

std::ostream& operator<<(std::ostream& out, const Plane& plane) { return out << plane.ToString(); }

}  // namespace engine
