#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

class ILayoutElement;

// What the layout elements on an object say about its size. For each value, the enabled elements
// with the highest priority that have an opinion (a value >= 0) decide, the largest of them winning;
// with none, min and preferred are 0 and flexible is 0. Preferred is never below min.
class LayoutUtility {
public:
    using Axis = RectTransform::Axis;

    static float GetMinSize(const RectTransform* rect, Axis axis);
    static float GetPreferredSize(const RectTransform* rect, Axis axis);
    static float GetFlexibleSize(const RectTransform* rect, Axis axis);

    static float GetMinWidth(const RectTransform* rect);
    static float GetPreferredWidth(const RectTransform* rect);
    static float GetFlexibleWidth(const RectTransform* rect);
    static float GetMinHeight(const RectTransform* rect);
    static float GetPreferredHeight(const RectTransform* rect);
    static float GetFlexibleHeight(const RectTransform* rect);

    // All three along one axis in one look at the object's elements (what layout groups ask for).
    static void GetSizes(const RectTransform* rect, Axis axis, float& min, float& preferred, float& flexible);

    // The value of the deciding element (see above), or defaultValue.
    static float GetLayoutProperty(const RectTransform* rect, float (ILayoutElement::*property)() const,
                                   float defaultValue);
};

}  // namespace engine
