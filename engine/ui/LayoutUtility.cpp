/*
 * Answers what min, preferred and flexible size a rectangle's object has, out of the opinions of
 * its layout elements. ForEachElement picks the elements that take part and Choice settles each
 * property by priority. GetLayoutProperty does this for one property and GetSizes for the three of
 * an axis in a single walk. Preferred sizes are raised to the min on both routes, so they give the
 * same answers.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {

namespace {

// The choice among an object's layout elements: the highest priority that gives a value (negative means
// none) wins; equal priorities take the largest value.
struct Choice {
    // Returned unchanged when no element gives a value, so it doubles as the default.
    float value = 0.0f;
    int priority = INT_MIN;
    void Offer(int p, float candidate) {
        // A negative candidate is dropped before the priority is raised, so an element without an
        // opinion does not block lower ones. Offers of 50 at priority 0, then -1, 30 and 40 at
        // priority 1, end at 40.
        if (p < priority || candidate < 0.0f) return;
        value = p > priority ? candidate : std::max(value, candidate);
        priority = p;
    }
};

// Calls visit(element) for each layout element of the rectangle's object that takes part: every one
// that is not a behaviour, and behaviours while active and enabled.
template <class Visit>
void ForEachElement(const RectTransform* rect, Visit&& visit) {
    // Without a rectangle nothing is visited, and callers get their defaults.
    if (!rect) return;
    for (const auto& component : rect->gameObject()->components()) {
        const auto* element = detail::FastCast<const ILayoutElement>(component.get());
        if (!element) continue;
        if (const auto* behaviour = detail::FastCast<const Behaviour>(component.get());
            behaviour && !behaviour->isActiveAndEnabled())
            continue;
        visit(*element);
    }
}

}  // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (ILayoutElement::*property)() const,
                                       float defaultValue) {
    // Only the value is set and the priority stays at the lowest int, so the default is no lower
    // limit: with default 10, an offer of 4 at priority 0 gives 4.
    Choice choice{defaultValue};
    ForEachElement(rect, [&](const ILayoutElement& element) {
        choice.Offer(element.layoutPriority(), (element.*property)());
    });
    return choice.value;
}

// Each size is settled separately, so the three can come from different elements. With an image
// preferring 64 at priority 0 and an element at priority 1 that sets only min 80, min is 80 from
// the second and preferred is 64 from the first, then raised to 80.
void LayoutUtility::GetSizes(const RectTransform* rect, Axis axis, float& min, float& preferred,
                             float& flexible) {
    // The same choice as GetLayoutProperty, made for the three values in one walk.
    Choice low, wanted, stretch;
    const bool horizontal = axis == Axis::Horizontal;
    ForEachElement(rect, [&](const ILayoutElement& element) {
        const int p = element.layoutPriority();
        low.Offer(p, horizontal ? element.minWidth() : element.minHeight());
        wanted.Offer(p, horizontal ? element.preferredWidth() : element.preferredHeight());
        stretch.Offer(p, horizontal ? element.flexibleWidth() : element.flexibleHeight());
    });
    min = low.value;
    preferred = std::max(low.value, wanted.value);
    flexible = stretch.value;
}

float LayoutUtility::GetMinWidth(const RectTransform* rect) {
    return GetLayoutProperty(rect, &ILayoutElement::minWidth, 0.0f);
}
float LayoutUtility::GetMinHeight(const RectTransform* rect) {
    return GetLayoutProperty(rect, &ILayoutElement::minHeight, 0.0f);
}

float LayoutUtility::GetPreferredWidth(const RectTransform* rect) {
    // The two properties are chosen independently, so the min can exceed the preferred value; the
    // larger one is returned.
    return std::max(GetMinWidth(rect), GetLayoutProperty(rect, &ILayoutElement::preferredWidth, 0.0f));
}

float LayoutUtility::GetPreferredHeight(const RectTransform* rect) {
    return std::max(GetMinHeight(rect), GetLayoutProperty(rect, &ILayoutElement::preferredHeight, 0.0f));
}

float LayoutUtility::GetFlexibleWidth(const RectTransform* rect) {
    // With no opinion on the object the result is 0, which takes no share of spare room.
    return GetLayoutProperty(rect, &ILayoutElement::flexibleWidth, 0.0f);
}

float LayoutUtility::GetFlexibleHeight(const RectTransform* rect) {
    return GetLayoutProperty(rect, &ILayoutElement::flexibleHeight, 0.0f);
}

float LayoutUtility::GetMinSize(const RectTransform* rect, Axis axis) {
    return axis == Axis::Horizontal ? GetMinWidth(rect) : GetMinHeight(rect);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, Axis axis) {
    return axis == Axis::Horizontal ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, Axis axis) {
    return axis == Axis::Horizontal ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

}  // namespace engine
