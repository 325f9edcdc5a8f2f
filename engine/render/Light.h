#pragma once

#include <span>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class LightType { Directional, Point };

// A light for the drawing driver. A directional light shines along its transform's forward; a point
// light from its position out to range.
class Light : public Behaviour {
public:
    Light();
    ~Light() override;

    // Every live light in creation order, enabled or not; no allocation.
    static std::span<Light* const> allLights();

    LightType type = LightType::Directional;
    Color color = Color(1, 1, 1, 1);
    float intensity = 1.0f;
    float range = 10.0f;

    // The direction the light travels (its transform's forward).
    Vector3 direction() const;
};

}  // namespace engine
