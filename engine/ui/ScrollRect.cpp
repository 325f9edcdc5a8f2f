/*
 * Scrolls a content rectangle inside a view by dragging, gliding and springing back. Drag events
 * place the content from where it and the pointer stood at the start; LateUpdate then moves
 * released content, derives velocity during a drag and reports changes. Bounds and edge offsets
 * are measured in the view's local space, while positions and velocity_ use the units of the
 * content's parent, with ContentScale converting between them. LateUpdate compares against the
 * state saved by RememberState, so the velocity step must come before that state is replaced.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {
namespace {

// Below this (in view units) the content counts as inside; transforms leave float dust.
constexpr float kSlack = 1e-3f;

float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0.0f)) return 0.0f;
    // The result grows ever more slowly and stays below viewSize: with a view of 100, an overshoot
    // of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

float SafeDivide(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    // Without a viewport set, the object's own rectangle is the view.
    if (RectTransform* v = viewport.Get()) return v;
    return detail::FastCast<RectTransform>(transform());
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    const RectTransform* view = viewRect();
    if (!view) return {};
    const Rect r = view->rect();
    return {r.min(), r.max()};
}

ScrollRect::Box ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    const RectTransform* view = viewRect();
    if (!c || !view) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 low{Mathf::Infinity, Mathf::Infinity};
    Vector2 high{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (const Vector3& corner : corners) {
        // Going through world space lets the content sit anywhere in the hierarchy; rotated
        // content is measured by its upright bounds in the view.
        const Vector3 local = view->InverseTransformPoint(corner);
        low = Vector2::Min(low, {local.x, local.y});
        high = Vector2::Max(high, {local.x, local.y});
    }
    // Content smaller than the view behaves as if it filled it, growing away from its pivot.
    const Vector2 viewSize = ViewBounds().size();
    Vector2 size = high - low;
    Vector2 center = (low + high) * 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewSize[axis] - size[axis];
        if (excess <= 0.0f) continue;
        // Keeps the pivot side in place: content 60 high in a view of 100 with pivot 1 moves its
        // centre down by 40 * 0.5 = 20, so the top edge stays and the box grows downwards.
        center[axis] -= excess * (c->pivot()[axis] - 0.5f);
        size[axis] = viewSize[axis];
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    // A zero offset means no correction, so unrestricted content is neither clamped nor sprung
    // back.
    if (movementType == MovementType::Unrestricted) return offset;
    const Box view = ViewBounds();
    Box box = ContentBounds();
    if (horizontal) {
        box.min.x += delta.x;
        box.max.x += delta.x;
        // The offset is the move that would close a gap at an edge after applying delta.
        // ContentBounds makes the box at least as large as the view, so only one side of an axis
        // can show a gap at a time.
        if (box.min.x > view.min.x + kSlack) {
            offset.x = view.min.x - box.min.x;
        } else if (box.max.x < view.max.x - kSlack) {
            offset.x = view.max.x - box.max.x;
        }
    }
    if (vertical) {
        box.min.y += delta.y;
        box.max.y += delta.y;
        if (box.max.y < view.max.y - kSlack) {
            offset.y = view.max.y - box.max.y;
        } else if (box.min.y > view.min.y + kSlack) {
            offset.y = view.min.y - box.min.y;
        }
    }
    return offset;
}

Vector2 ScrollRect::ContentScale() const {
    const RectTransform* view = viewRect();
    const RectTransform* c = content.Get();
    if (!view || !c) return Vector2::one();
    const Vector3 viewScale = view->lossyScale();
    const Vector3 parentScale = c->parent() ? c->parent()->lossyScale() : Vector3::one();
    // How many parent units one view unit spans: a view scale of 2 over a parent scale of 1 turns
    // a 10 unit drag into 20. A zero parent scale gives 0, so the content does not move on that
    // axis.
    return {SafeDivide(viewScale.x, parentScale.x), SafeDivide(viewScale.y, parentScale.y)};
}

Vector2 ScrollRect::contentPosition() const {
    const RectTransform* c = content.Get();
    return c ? c->anchoredPosition() : Vector2::zero();
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    // An axis with scrolling off keeps its current value whatever the caller passes.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Box view = ViewBounds();
    const Box box = ContentBounds();
    const float hidden = box.size()[axis] - view.size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is only 0 or 1, depending
    // on whether the content starts below the view's low edge.
    if (hidden <= kSlack) return view.min[axis] > box.min[axis] + kSlack ? 1.0f : 0.0f;
    // Measured from the left or bottom: a view of 0 to 100 over content from -50 to 250 hides 200
    // and gives 50 / 200 = 0.25. Overscrolled content gives values outside 0 to 1.
    return (view.min[axis] - box.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c || !viewRect()) return;
    const Box view = ViewBounds();
    const Box box = ContentBounds();
    const float hidden = box.size()[axis] - view.size()[axis];
    // The inverse of NormalizedPosition: 0.25 of 200 hidden units puts the content's low edge at
    // -50. The value is not clamped, so one outside 0 to 1 places the content past an edge.
    const float wantedMin = view.min[axis] - value * hidden;
    Vector2 position = c->anchoredPosition();
    const float moved = (wantedMin - box.min[axis]) * ContentScale()[axis];
    // Tiny moves are dropped and leave the velocity alone; a real jump clears it on this axis so
    // that an earlier glide does not carry on from the new place.
    if (std::fabs(moved) <= 0.01f) return;
    position[axis] += moved;
    c->SetAnchoredPosition(position);
    velocity_[axis] = 0.0f;
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    // The vertical call measures the bounds afresh, after the horizontal one has moved the
    // content.
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    StopMovement();  // a touch catches a gliding list
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    // From the press, so the content stays under the finger (the threshold distance included).
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.pressPosition,
                                                                  eventData.pressEventCamera(), pointerStartLocal_))
        return;
    // Reached only once the press point was converted, so OnDrag has a matching pair of pointer
    // and content starts to work from.
    contentStartPosition_ = contentPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    const Vector2 k = ContentScale();
    // Computed from the drag's start rather than added up event by event, so errors do not build
    // up and a pointer that returns brings the content back with it.
    Vector2 position = contentStartPosition_ + Vector2::Scale(local - pointerStartLocal_, k);
    const Vector2 moved = position - contentPosition();
    // CalculateOffset measures the content where it is now, so it needs the move still to be made,
    // in view units.
    const Vector2 offset = CalculateOffset({SafeDivide(moved.x, k.x), SafeDivide(moved.y, k.y)});
    // This puts the content exactly at the edge; the elastic step below then gives back a damped
    // part of the overshoot. Pulled 100 past the edge of a 100 unit view, it rests about 35.5 past
    // it.
    position += Vector2::Scale(offset, k);
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]) * k[axis];
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // velocity_ is left as it is, so LateUpdate can go on gliding from the drag's speed.
    dragging_ = false;
}

// Takes a fresh baseline, so changes made while the component was disabled are not reported as
// scrolling.
void ScrollRect::OnEnable() { RememberState(); }

void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
}

void ScrollRect::RememberState() {
    lastView_ = ViewBounds();
    lastContent_ = ContentBounds();
    lastPosition_ = contentPosition();
}

void ScrollRect::LateUpdate() {
    if (!content || !viewRect()) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 k = ContentScale();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    // While a drag is on, OnDrag alone places the content, so spring and glide stay out of it. A
    // gap at an edge starts this step even at zero velocity, for instance after the content has
    // shrunk.
    if (!dragging_ && dt > 0.0f && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        const Vector2 start = contentPosition();
        Vector2 position = start;
        for (int axis = 0; axis < 2; ++axis) {
            const bool enabled = axis == 0 ? horizontal : vertical;
            if (!enabled) {
                velocity_[axis] = 0.0f;
            } else if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                // The target is the position that closes the gap, with offset converted to parent
                // units; speed goes in as the current velocity and comes back updated.
                position[axis] = Mathf::SmoothDamp(start[axis], start[axis] + offset[axis] * k[axis], speed, elasticity,
                                                   Mathf::Infinity, dt);
                velocity_[axis] = std::fabs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.1, a speed of 1000 falls to 100. Below 1 unit per second it is set to
                // zero, which ends the glide.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            const Vector2 moved = position - start;
            // Checks the whole step before it is applied, so a fast glide stops at the edge
            // instead of passing it, and content already out of bounds is moved back at once.
            const Vector2 back = CalculateOffset({SafeDivide(moved.x, k.x), SafeDivide(moved.y, k.y)});
            position += Vector2::Scale(back, k);
            // Stopped by the edge: no speed left into it.
            for (int axis = 0; axis < 2; ++axis)
                if (back[axis] != 0.0f) velocity_[axis] = 0.0f;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const Vector2 dragVelocity = (contentPosition() - lastPosition_) / dt;
        // Blends towards the latest drag speed, a fifth of the way at dt 0.02. A pointer held
        // still feeds in zeros, so the speed fades and a late release does not fling the content.
        velocity_ = Vector2::Lerp(velocity_, dragVelocity, dt * 10.0f);
    }
    if (ViewBounds() != lastView_ || ContentBounds() != lastContent_ || contentPosition() != lastPosition_) {
        // The state is saved before the listeners run, so content moved by a listener still
        // differs from it and is noticed at the next LateUpdate.
        RememberState();
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine
