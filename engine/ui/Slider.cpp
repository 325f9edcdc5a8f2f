/*
 * Holds a clamped value and maps it both ways between the limits and a 0 to 1 position along the
 * slider. A press or drag becomes a position in UpdateDrag, then passes through SetNormalizedValue
 * and Set, which stores it, moves the anchors of fill and handle and tells the listeners.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {

void Slider::SetMinValue(float value) {
    minValue_ = value;
    // Passing the current value through Set clamps it to the new limits and notifies only if that
    // changes it. The visuals are refreshed separately because the position can move while the
    // value stays: 5 in 0 to 10 is at 0.5, in 0 to 20 at 0.25.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    // Sorting the limits keeps the clamp valid when minValue is above maxValue.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    const float clamped = Mathf::Clamp(value, low, high);
    return wholeNumbers_ ? Mathf::Round(clamped) : clamped;
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    // An unchanged value ends here, so a listener that sets the same value again does not start
    // another round of events.
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Equal limits leave no range to measure a position in, so the slider counts as being at its
    // start.
    if (minValue_ == maxValue_) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(minValue_, maxValue_, value)); }

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

void Slider::UpdateVisuals() {
    const int a = axis();
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 low = fill->anchorMin();
        Vector2 high = fill->anchorMax();
        // At t = 0.25 the fill spans anchors 0 to 0.25, or 0.75 to 1 when reversed. Anchors on the
        // other axis keep their values.
        low[a] = reversed() ? 1.0f - t : 0.0f;
        high[a] = reversed() ? 1.0f : t;
        fill->SetAnchorMin(low);
        fill->SetAnchorMax(high);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 low = handle->anchorMin();
        Vector2 high = handle->anchorMax();
        low[a] = high[a] = reversed() ? 1.0f - t : t;
        handle->SetAnchorMin(low);
        handle->SetAnchorMax(high);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the value spans: the fill's (or handle's) parent, else the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* fill = fillRect.Get()) area = detail::FastCast<RectTransform>(fill->parent());
    if (!area) {
        if (RectTransform* handle = handleRect.Get()) area = detail::FastCast<RectTransform>(handle->parent());
    }
    if (!area) area = detail::FastCast<RectTransform>(transform());
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position,
                                                                           eventData.pressEventCamera(), local))
        return;
    const Rect r = area->rect();
    const int a = axis();
    const float extent = a == 0 ? r.width : r.height;
    // Written as a negated test so that a NaN extent is rejected along with zero, before the
    // division.
    if (!(extent > 0.0f)) return;
    // For example, x = 30 in an area starting at -50 and 100 wide gives 0.8, which a right-to-left
    // slider turns into 0.2. Points outside the area stick to the nearer end.
    const float t = Mathf::Clamp01((local[a] - (a == 0 ? r.xMin() : r.yMin())) / extent);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base handler makes the same test, but its return would not stop UpdateDrag from moving
    // the value.
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly instead of through Set, so enabling never raises onValueChanged.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

}  // namespace engine
