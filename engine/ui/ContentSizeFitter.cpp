/*
 * While enabled, stays registered with LayoutRebuilder and sets its rectangle, one axis at a time,
 * to the minimum or preferred size LayoutUtility reports.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
    auto* rt = detail::FastCast<RectTransform>(transform());
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained) return;
    // The cast needs Axis to number horizontal 0 and vertical 1, matching the mode picked above.
    const auto a = static_cast<RectTransform::Axis>(axis);
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, a) : LayoutUtility::GetPreferredSize(rt, a);
    rt->SetSizeWithCurrentAnchors(a, size);
}

void ContentSizeFitter::OnEnable() { LayoutRebuilder::Register(this); }

void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(this); }

}  // namespace engine
