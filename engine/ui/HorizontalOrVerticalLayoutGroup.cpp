/*
 * Measures a row or column of children, then places them, one axis per call. CalcAlongAxis folds
 * the children's sizes into totals and stores them in the base class; SetChildrenAlongAxis reads
 * those totals back along the row, so the measuring call for an axis must come first, over the
 * same rectChildren_. Both take each child's numbers from GetChildSizes with the same flags, which
 * keeps the totals in step with what is handed out.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (controlSize) {
        LayoutUtility::GetSizes(child, static_cast<RectTransform::Axis>(axis), min, preferred, flexible);
    } else {
        // An uncontrolled child reports its current size as both min and preferred, so a tight row
        // cannot shrink the room kept for it.
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    }
    // Raises flexible to at least 1 but keeps a larger value: 0 becomes 1, 3 stays 3.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// With padding 20 in total, spacing 10 and preferred sizes 50 and 80, the total along the row is
// 20 + 50 + 10 + 80 = 160, and across it max(70, 100) = 100.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = Padding(axis);
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // Across the row the largest child decides; along it the children add up.
    const bool acrossRow = isVertical != (axis == 1);

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    for (const RectTransform* child : rectChildren_) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            // The totals count scaled sizes because placement also advances by childSize * scale.
            const float scale = child->localScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (acrossRow) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added one spacing, but gaps lie only between children, so one is taken back.
    // Without children nothing was added and the total stays at the padding.
    if (!acrossRow && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Preferred is kept at or above min, so the division in SetChildrenAlongAxis never gets a
    // negative range.
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* self = rectTransform();
    if (!self) return;
    const float size = self->size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool acrossRow = isVertical != (axis == 1);
    const size_t count = rectChildren_.size();
    auto childAt = [&](size_t i) { return rectChildren_[reverseArrangement ? count - 1 - i : i]; };

    if (acrossRow) {
        const float innerSize = size - Padding(axis);
        for (size_t i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? child->localScale()[axis] : 1.0f;
            // With an inner size of 180, min 20 and preferred 50, a child gets 50, or 180 when it
            // is flexible. A min above the inner size wins, and the child overflows.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned inside its cell: a 40 wide child in a
                // cell of 100 at alignment 0.5 moves by 30.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = LeadingPadding(axis);
    float flexibleShare = 0.0f;
    const float totalMin = GetTotalMinSize(axis);
    const float totalPreferred = GetTotalPreferredSize(axis);
    const float totalFlexible = GetTotalFlexibleSize(axis);
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f) {
            // GetStartOffset adds the padding itself, so it is taken out of the total first. Size
            // 300, total 200 with 10 padding on each side, alignment 0.5: the row starts at 10 +
            // 100 * 0.5 = 60.
            pos = GetStartOffset(axis, totalPreferred - Padding(axis));
        } else if (totalFlexible > 0.0f) {
            // A surplus of 100 over a total of 4 gives 25 per unit, so a child with flexible 3
            // grows by 75.
            flexibleShare = surplus / totalFlexible;
        }
    }
    // Size 150 between totals of 100 and 200 gives 0.5, so a child with min 20 and preferred 60
    // gets 40. Equal totals would divide by zero and use 0 instead.
    const float minToPreferred =
        totalMin != totalPreferred ? Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0.0f;
    for (size_t i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? child->localScale()[axis] : 1.0f;
        const float childSize = Mathf::Lerp(min, preferred, minToPreferred) + flexible * flexibleShare;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        pos += childSize * scale + spacing;
    }
}

}  // namespace engine
