#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class EventSystem;

// The state of one pointer (the primary touch or the left mouse button) as the UI routes it.
// Positions are screen pixels from the bottom-left.
class PointerEventData {
public:
    enum class InputButton { Left, Right, Middle };

    explicit PointerEventData(EventSystem* eventSystem = nullptr) : eventSystem_(eventSystem) {}

    int pointerId = -1;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    InputButton button = InputButton::Left;

    // What lies under the pointer now, and what lay under it at the press.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // The object the pointer is over (the deepest one that took the enter event).
    Ref<GameObject> pointerEnter;
    // The object that took the press (a down or click handler), and the object hit at the press.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    // The object that takes drag events for this press.
    Ref<GameObject> pointerDrag;
    // Objects the pointer is over, deepest first (the enter/exit chain).
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    // A potential-drag handler can clear this to start the drag on the first movement.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;

    // The camera of the canvas under the pointer at the press / now (null for overlay canvases).
    const Camera* pressEventCamera() const;
    const Camera* enterEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }

    // A handler can mark the event used; the routing does not look at it.
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

    EventSystem* eventSystem() const { return eventSystem_; }

private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

}  // namespace engine
