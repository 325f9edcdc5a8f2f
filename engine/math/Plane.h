#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// The points p with Dot(normal, p) + distance == 0; normal is unit length.
struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0.0f;

    constexpr Plane() = default;
    // Through inPoint, facing inNormal (normalised here).
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    // inNormal is normalised here; distance is taken as given.
    Plane(const Vector3& inNormal, float distance);
    // Through three points; the normal follows the usual cross-product order Cross(b - a, c - a).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    // Signed: positive on the side the normal faces.
    float GetDistanceToPoint(const Vector3& point) const;
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    Vector3 ClosestPointOnPlane(const Vector3& point) const;
    Plane flipped() const;
    void Flip();

    // True when the ray meets the plane in front of its origin; enter is the distance along the
    // ray. A ray parallel to the plane gives false with enter 0; a plane behind gives false with a
    // negative enter.
    bool Raycast(const Ray& ray, float& enter) const;

    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const Plane& plane);

}  // namespace engine
