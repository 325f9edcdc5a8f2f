/*
 * Gives the haze at a point from its position along one direction.
 */
#include "engine/render/Fog.h"

#include "engine/math/Mathf.h"

namespace engine {

float Fog::DensityAt(const Vector3& point) const {
    // The second test also rules out a zero divisor below.
    if (!enabled || endDistance <= startDistance) return 0.0f;
    const float along = Vector3::Dot(point, direction.normalized());
    return Mathf::Clamp01((along - startDistance) / (endDistance - startDistance)) *
           Mathf::Clamp01(maxDensity);
}

}  // namespace engine
