#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// A component that can refuse a pointer hit on its own object's graphics and on every graphic below
// it: a canvas group that lets touches through, a clipping rectangle, a graphic with a custom shape.
// A filter on a disabled behaviour refuses nothing. It runs inside the hit test: it must not change the
// hierarchy.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    // screenPoint in pixels from the bottom-left; eventCamera null for screen-space overlay canvases.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
