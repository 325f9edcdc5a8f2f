#pragma once

#include "engine/core/ProcessState.h"
#include "engine/math/Vector3.h"

namespace engine {

// A light haze over one end of the world: none up to startDistance along direction (measured from
// the world origin), thickening evenly to maxDensity at endDistance and staying there beyond. The
// world drawer mixes each corner's colour towards the main camera's background colour by it, so the
// hazed end melts into the sky. A plane of the world rather than the distance to the camera, so the
// same end is hazed from every camera pose.
struct Fog {
    bool enabled = false;
    Vector3 direction{0.0f, 0.0f, 1.0f};
    float startDistance = 0.0f;
    float endDistance = 1.0f;
    // Clamped to 0..1 when drawn; a fog whose end does not lie past its start draws nothing.
    float maxDensity = 0.5f;
};

// The scene's drawing settings the drivers read every frame.
class RenderSettings {
public:
    static inline Static<Fog> fog;
};

}  // namespace engine
