#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class RectTransform;

// Clips everything below it to its rectangle: drawing (the driver asks each graphic for its clip
// rectangle) and pointer hits (a point outside is refused for every graphic below).
class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
public:
    // Shrinks the clip rectangle inwards, in local units: (left, bottom, right, top).
    Vector4 padding;

    RectTransform* rectTransform() const;
    // The clip rectangle in world x, y (the bounds of its world corners, padding applied).
    Rect worldRect() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
