#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine::detail {

// Exact tests on world shapes, for the queries: the physics library's broadphase picks candidates,
// these decide, so answers do not depend on its collision margins.

// The axis-aligned box around the shape.
Bounds WorldBounds(const WorldShape& shape);

// Where a ray (unit direction) enters the shape: the distance along it and the surface normal there.
// A shape whose inside holds the origin is not entered; one whose surface holds it is entered at 0 if
// the ray points inwards.
bool RayEnter(const WorldShape& shape, const Ray& ray, float& distance, Vector3& normal);

// Whether two shapes touch (surfaces meeting count).
bool Touch(const WorldShape& a, const WorldShape& b);

}  // namespace engine::detail
