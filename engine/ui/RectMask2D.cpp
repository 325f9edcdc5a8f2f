/*
 * Computes a mask's padded rectangle in two forms: world-space bounds for clipping, and a
 * local-space test for pointer hits. Both start from the RectTransform's current rectangle, so
 * nothing is cached here. Enabling or disabling the mask marks the canvas hierarchy as changed.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {

RectTransform* RectMask2D::rectTransform() const { return detail::FastCast<RectTransform>(transform()); }

Rect RectMask2D::worldRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Rect local = rt->rect();
    // Positive padding moves each side inwards: a width of 100 with pivot 0.5 spans -50 to 50, and
    // padding x 10, z 20 leaves -40 to 30.
    const Rect inner = Rect::MinMaxRect(local.xMin() + padding.x, local.yMin() + padding.y, local.xMax() - padding.z,
                                        local.yMax() - padding.w);
    const Vector3 corners[4] = {rt->TransformPoint({inner.xMin(), inner.yMin(), 0}),
                                rt->TransformPoint({inner.xMin(), inner.yMax(), 0}),
                                rt->TransformPoint({inner.xMax(), inner.yMax(), 0}),
                                rt->TransformPoint({inner.xMax(), inner.yMin(), 0})};
    // A rotated mask yields the upright box around its corners, which is larger than the mask
    // itself; the raycast test works in local space and follows the rotation.
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Vector3& c : corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    // A mask that is switched off refuses no hits.
    if (!isActiveAndEnabled()) return true;
    const RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, eventCamera, local)) return false;
    const Rect r = rt->rect();
    return Rect::MinMaxRect(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.z, r.yMax() - padding.w)
        .Contains(local);
}

void RectMask2D::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void RectMask2D::OnEnable() { Canvas::MarkHierarchyChanged(); }

void RectMask2D::OnDisable() { Canvas::MarkHierarchyChanged(); }

}  // namespace engine
