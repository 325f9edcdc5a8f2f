#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels (origin bottom-left) and UI rectangles. A null camera means a
// screen-space overlay canvas, where world x, y are screen pixels.
class RectTransformUtility {
public:
    // Where the screen point meets the rectangle's plane, in the rectangle's local space (the pivot is
    // the origin). False when it does not meet it (edge-on, or behind the camera).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    // (x, y) in screen pixels; with no camera, the world point's x and y.
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
    // Through the camera; with none, a ray along +z through (x, y).
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
};

}  // namespace engine
