#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

// A half-line. The direction is normalised on construction (a zero direction stays zero).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin), direction(direction.normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const Ray& ray);

}  // namespace engine
