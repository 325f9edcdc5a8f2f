#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

// Routes the primary pointer (the first touch, else the left mouse button) to the UI, once a frame
// before any Update:
// - enter / exit as the pointer comes over and leaves objects;
// - down to the topmost hit (the first object up from it with a down handler), up to that same object
//   at the release, and click when the release is over the object that took the press;
// - a potential drag to the first object up from the hit with a drag handler, begin drag once the
//   pointer has moved pixelDragThreshold pixels from the press, drag while it moves, end drag (and drop
//   on what lies below) at the release. A press that became a drag is no click; when the drag goes to
//   another object than the press (a scroll view around a button), the press also gets its up at once.
//
// One event system routes: the first enabled one (current()).
class EventSystem : public Behaviour {
public:
    static EventSystem* current();

    int pixelDragThreshold = 10;

    // Everything under the point, across the enabled raycasters, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& raycastResults);

    // Whether the primary pointer is over a UI object this frame.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;

    // The primary pointer as last routed.
    const PointerEventData& pointerEventData() const { return pointer_; }

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* selected) { selected_ = selected; }

    void OnEnable() override;
    void OnDisable() override;

    // The frame's routing (the pointer-events step of the frame calls it).
    static void RouteCurrent();

private:
    struct PointerInput {
        Vector2 position;
        bool releaseFirst = false;  // a release of an earlier press, before this frame's press
        bool press = false;
        bool release = false;
        bool held = false;
        bool touch = false;
        int id = -1;
    };

    PointerInput ReadInput();
    void Process();
    void Press(GameObject* current);
    void Release(GameObject* current);
    void Drag();
    void EnterAndExit(GameObject* newEnter);
    void ForgetPointer();

    PointerEventData pointer_{this};
    std::vector<RaycastResult> results_;
    Ref<GameObject> selected_;
    bool pressed_ = false;  // a press is being routed
    int touchId_ = -1;
    bool hasLastPosition_ = false;
    Vector2 lastPosition_;
};

}  // namespace engine
