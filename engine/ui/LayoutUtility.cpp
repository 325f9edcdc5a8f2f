#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (ILayoutElement::*property)() const,
                                       float defaultValue) {
    if (!rect) return defaultValue;
    float value = defaultValue;
    int priority = INT_MIN;
    for (const auto& component : rect->gameObject()->components()) {
        const auto* element = detail::FastCast<const ILayoutElement>(component.get());
        if (!element) continue;
        if (const auto* behaviour = detail::FastCast<const Behaviour>(component.get());
            behaviour && !behaviour->isActiveAndEnabled())
            continue;
        const int p = element->layoutPriority();
        if (p < priority) continue;
        const float candidate = (element->*property)();
        if (candidate < 0.0f) continue;
        if (p > priority) {
            value = candidate;
            priority = p;
        } else {
            value = std::max(value, candidate);
        }
    }
    return value;
}

void LayoutUtility::GetSizes(const RectTransform* rect, Axis axis, float& min, float& preferred, float& flexible) {
    // The same choice as GetLayoutProperty, made for the three values side by side.
    struct Choice {
        float value = 0.0f;
        int priority = INT_MIN;
        void Offer(int p, float candidate) {
            if (p < priority || candidate < 0.0f) return;
            value = p > priority ? candidate : std::max(value, candidate);
            priority = p;
        }
    };
    Choice low, wanted, stretch;
    if (rect) {
        const bool horizontal = axis == Axis::Horizontal;
        for (const auto& component : rect->gameObject()->components()) {
            const auto* element = detail::FastCast<const ILayoutElement>(component.get());
            if (!element) continue;
            if (const auto* behaviour = detail::FastCast<const Behaviour>(component.get());
                behaviour && !behaviour->isActiveAndEnabled())
                continue;
            const int p = element->layoutPriority();
            low.Offer(p, horizontal ? element->minWidth() : element->minHeight());
            wanted.Offer(p, horizontal ? element->preferredWidth() : element->preferredHeight());
            stretch.Offer(p, horizontal ? element->flexibleWidth() : element->flexibleHeight());
        }
    }
    min = low.value;
    preferred = std::max(low.value, wanted.value);
    flexible = stretch.value;
}

float LayoutUtility::GetMinWidth(const RectTransform* rect) { return GetLayoutProperty(rect, &ILayoutElement::minWidth, 0.0f); }
float LayoutUtility::GetMinHeight(const RectTransform* rect) { return GetLayoutProperty(rect, &ILayoutElement::minHeight, 0.0f); }

float LayoutUtility::GetPreferredWidth(const RectTransform* rect) {
    return std::max(GetMinWidth(rect), GetLayoutProperty(rect, &ILayoutElement::preferredWidth, 0.0f));
}

float LayoutUtility::GetPreferredHeight(const RectTransform* rect) {
    return std::max(GetMinHeight(rect), GetLayoutProperty(rect, &ILayoutElement::preferredHeight, 0.0f));
}

float LayoutUtility::GetFlexibleWidth(const RectTransform* rect) {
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
