/*
 * Renders a ray as text by joining the ToString forms of its origin and direction.
 */
#include "engine/math/Ray.h"

#include <fmt/format.h>

#include <ostream>

namespace engine {

std::string Ray::ToString() const {
    return fmt::format("Origin: {}, Dir: {}", origin.ToString(), direction.ToString());
}

std::ostream& operator<<(std::ostream& out, const Ray& ray) { return out << ray.ToString(); }

}  // namespace engine
