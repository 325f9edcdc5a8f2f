/*
 * Turns one frame's touch or mouse state into enter, exit, down, up, click, drag and drop calls on
 * UI objects. RouteCurrent takes the front of the list of enabled systems and runs Process, which
 * reads the input, raycasts once and hands the topmost hit to the release, hover, press and drag
 * steps in a fixed order. These steps share pointer_, which carries the press, the drag and the
 * hovered chain from frame to frame, while pressed_ and touchId_ say whether a press is under way
 * and which finger owns it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/FrameHooks.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
namespace {

// In the order they were enabled, so disabling the front one hands routing to the next. The
// pointers own nothing; OnDisable has to take each one out.
std::vector<EventSystem*> eventSystems;

const bool registered = ProcessState::Register([] { eventSystems.clear(); });
const bool routed = FrameHooks::Add(FramePhase::PointerEvents, &EventSystem::RouteCurrent);

// Two presses on the same object closer than this (real time) count as a double click.
constexpr float kMultiClickSeconds = 0.3f;

void Forget(std::vector<Ref<GameObject>>& list, const GameObject* go) {
    std::erase_if(list, [go](const Ref<GameObject>& entry) { return entry.Get() == go || !entry; });
}

bool Contains(const GameObject* ancestor, const GameObject* go) {
    return ancestor && go && go->transform()->IsChildOf(ancestor->transform());
}

// Null when either object is null or no ancestor is shared; the loops in EnterAndExit then run up
// to the root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        if (Contains(t->gameObject(), b)) return t->gameObject();
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() { return eventSystems.empty() ? nullptr : eventSystems.front(); }

void EventSystem::RouteCurrent() {
    if (EventSystem* system = current()) system->Process();
}

void EventSystem::OnEnable() {
    if (std::find(eventSystems.begin(), eventSystems.end(), this) == eventSystems.end()) eventSystems.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(eventSystems, this);
    ForgetPointer();
}

// Drops a running press or drag without sending up, exit or end drag. With hasLastPosition_
// cleared, the next routed frame gets a zero delta instead of a jump from the old position.
void EventSystem::ForgetPointer() {
    pointer_ = PointerEventData(this);
    pressed_ = false;
    touchId_ = -1;
    hasLastPosition_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) {
    raycastResults.clear();
    for (const GraphicRaycaster* raycaster : GraphicRaycaster::active())
        if (raycaster->isActiveAndEnabled()) raycaster->Raycast(eventData, raycastResults);
    std::sort(raycastResults.begin(), raycastResults.end(),
              [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& raycastResults) {
    PointerEventData data(this);
    data.position = screenPoint;
    RaycastAll(data, raycastResults);
}

bool EventSystem::IsPointerOverGameObject() const { return pointer_.pointerCurrentRaycast.isValid(); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return pointer_.pointerId == pointerId && IsPointerOverGameObject();
}

EventSystem::PointerInput EventSystem::ReadInput() {
    PointerInput in;
    if (Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // Only the finger that made the press is followed. With finger 0 pressed and finger 1 now
        // first in the list, finger 0 gets its release first, and finger 1 presses only if it
        // began or ended in this frame; one already moving starts no press.
        const bool following = pressed_ && touchId_ == touch.fingerId;
        in.touch = true;
        in.id = touch.fingerId;
        in.position = touch.position;
        in.releaseFirst = pressed_ && !following;  // the finger we followed is gone
        // A finger not seen before that already ended began within this frame.
        in.press = !following && (touch.phase == TouchPhase::Began || ended);
        in.release = ended && (following || in.press);
        in.held = (following || in.press) && !ended;
        return in;
    }
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    in.held = Input::GetMouseButton(0);
    in.position = Vector2(Input::mousePosition());
    if (down && up) {
        // Both in one frame: still held means it went up, then down again.
        in.releaseFirst = in.held && pressed_;
        in.press = true;
        in.release = !in.held;
    } else {
        in.releaseFirst = pressed_ && touchId_ >= 0;  // a routed touch vanished without its end
        in.press = down;
        in.release = up && pressed_;
    }
    return in;
}

void EventSystem::Process() {
    Canvas::ForceUpdateCanvases();
    const PointerInput in = ReadInput();
    pointer_.Reset();
    pointer_.delta = hasLastPosition_ ? in.position - lastPosition_ : Vector2::zero();
    pointer_.position = in.position;
    pointer_.pointerId = in.touch ? in.id : -1;
    pointer_.button = PointerEventData::InputButton::Left;
    lastPosition_ = in.position;
    hasLastPosition_ = true;

    RaycastAll(pointer_, results_);
    if (results_.empty()) {
        pointer_.pointerCurrentRaycast.Clear();
    } else {
        pointer_.pointerCurrentRaycast = results_.front();
    }
    GameObject* current = pointer_.pointerCurrentRaycast.gameObject.Get();

    // The old press ends before the new one begins, since Press overwrites the pointerPress and
    // pointerDrag that Release needs to find its targets. Release also clears pressed_, which the
    // hover test below reads.
    if (in.releaseFirst) Release(current);
    // A touch is only over things while it is down; a mouse hovers all the time.
    if (!in.touch || in.press || pressed_) EnterAndExit(current);
    if (in.press) {
        Press(current);
        touchId_ = in.touch ? in.id : -1;
    }
    if (in.release) {
        Release(current);
        if (in.touch) EnterAndExit(nullptr);
    } else {
        // Not reached in a release frame, so movement in that frame neither starts a drag nor
        // sends OnDrag.
        Drag();
    }
}

void EventSystem::Press(GameObject* current) {
    pressed_ = true;
    pointer_.eligibleForClick = true;
    // The distance from the last position may span two different fingers, so it is no movement of
    // this press.
    pointer_.delta = Vector2::zero();
    pointer_.dragging = false;
    pointer_.useDragThreshold = true;
    pointer_.pressPosition = pointer_.position;
    pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, [this](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // Without a down handler the click handler becomes the pressed object, so a plain click target
    // still matches in Release.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);

    const float now = Time::unscaledTime();
    // Time runs from press to press, and lastPress outlives the release for this test. Presses on
    // one object at 1.0, 1.2 and 1.4 s count 1, 2 and 3; the next at 1.8 s comes 0.4 s later and
    // counts 1 again.
    const bool again = pressed && pointer_.lastPress.Get() == pressed && now - pointer_.clickTime < kMultiClickSeconds;
    pointer_.clickCount = again ? pointer_.clickCount + 1 : 1;
    pointer_.clickTime = now;
    pointer_.pointerPress = pressed;
    pointer_.lastPress = pressed;
    pointer_.rawPointerPress = current;

    // Only a candidate until Drag sees enough movement. useDragThreshold is already true here, so
    // a handler that turns it off below is respected.
    pointer_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        pointer_.pointerDrag.Get(), [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::Release(GameObject* current) {
    pressed_ = false;
    touchId_ = -1;
    GameObject* pressed = pointer_.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });

    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    GameObject* dragged = pointer_.pointerDrag.Get();
    // The release is matched by click handler, not by exact hit: pressing a button's plain label
    // and letting go on its background still clicks the button. If a child took the down and only
    // its parent handles clicks, the two differ and no click is sent.
    if (pressed && pressed == clickHandler && pointer_.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [this](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    } else if (dragged && pointer_.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, [this](IDropHandler& h) { h.OnDrop(pointer_); });
    }
    pointer_.eligibleForClick = false;
    pointer_.pointerPress = nullptr;
    pointer_.rawPointerPress = nullptr;

    if (dragged && pointer_.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(dragged, [this](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    pointer_.dragging = false;
    pointer_.pointerDrag = nullptr;
}

void EventSystem::Drag() {
    GameObject* dragged = pointer_.pointerDrag.Get();
    if (!pressed_ || !dragged || !pointer_.IsPointerMoving()) return;
    if (!pointer_.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths spare the root. With a threshold of 10, a move of (6, 8) gives 100 and
        // is still a press, while (7, 8) gives 113 and starts the drag.
        const Vector2 moved = pointer_.position - pointer_.pressPosition;
        // A drag is a move beyond the threshold: exactly at it is still a press.
        if (pointer_.useDragThreshold && moved.sqrMagnitude() <= threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(dragged, [this](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        pointer_.dragging = true;
        pointer_.eligibleForClick = false;  // a drag is never a click
    }
    // The drag belongs to another object than the press: the press is over, without a click.
    GameObject* pressed = pointer_.pointerPress.Get();
    // After the first pass pointerPress is null, and Execute does nothing for null, so the up goes
    // out once per press.
    if (pressed != dragged) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        pointer_.eligibleForClick = false;
        pointer_.pointerPress = nullptr;
        pointer_.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(dragged, [this](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::EnterAndExit(GameObject* newEnter) {
    auto& hovered = pointer_.hovered;
    GameObject* oldEnter = pointer_.pointerEnter.Get();
    // Also taken when the object last entered no longer exists: what remains hovered gets its
    // exit, and the new chain is then entered afresh.
    if (!newEnter || !oldEnter) {
        // Leave everything: copy first, an exit handler may change the hierarchy.
        for (size_t i = hovered.size(); i-- > 0;) {
            GameObject* go = hovered[i].Get();
            ExecuteEvents::Execute<IPointerExitHandler>(go, [this](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
        }
        hovered.clear();
        pointer_.pointerEnter = nullptr;
        oldEnter = nullptr;
        if (!newEnter) return;
    }
    if (oldEnter == newEnter) return;

    // Objects shared by both chains get neither event. From button A to button B in one panel, A
    // exits and B enters, while the panel stays hovered.
    GameObject* common = CommonRoot(oldEnter, newEnter);
    for (Transform* t = oldEnter ? oldEnter->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go == common) break;
        ExecuteEvents::Execute<IPointerExitHandler>(go, [this](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
        Forget(hovered, go);
    }
    pointer_.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent()) {
        GameObject* go = t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(go, [this](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
        hovered.push_back(go);
    }
}

}  // namespace engine
