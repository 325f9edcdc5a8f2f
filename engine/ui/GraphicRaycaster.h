#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class Canvas;
class PointerEventData;

// The pointer's way into a canvas: finds the graphics of its canvas under a screen point. It covers
// the graphics whose nearest canvas is its own, and those of nested canvases that have no raycaster
// of their own. The event system only asks enabled raycasters; a disabled one still answers when
// asked directly.
class GraphicRaycaster : public Behaviour {
public:
    // Graphics turned away from the viewer do not take hits.
    bool ignoreReversedGraphics = true;

    Canvas* canvas() const;
    // Null for an overlay canvas (and a camera canvas without a camera); for world space, the canvas's
    // camera or the main camera.
    const Camera* eventCamera() const;

    // Appends the hits under eventData.position, topmost first.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) const;
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& resultAppendList) const;

    // Enabled raycasters, in the order they were enabled.
    static const std::vector<GraphicRaycaster*>& active();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
