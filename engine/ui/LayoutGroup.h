#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Inner margins of a layout, in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// The base of layouts that place their children: the children it arranges (active, with a rectangle,
// not ignoring layout, in sibling order), the sizes it reports upwards, and placement helpers. The
// children it places get their anchors at the top-left corner; their positions and sizes are the
// layout's from then on (set again every layout pass).
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    // Collects the children; subclasses then compute their sizes.
    void CalculateLayoutInputHorizontal() override;

    float minWidth() const override { return totalMin_.x; }
    float preferredWidth() const override { return totalPreferred_.x; }
    float flexibleWidth() const override { return totalFlexible_.x; }
    float minHeight() const override { return totalMin_.y; }
    float preferredHeight() const override { return totalPreferred_.y; }
    float flexibleHeight() const override { return totalFlexible_.y; }
    int layoutPriority() const override { return 0; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // 0, 0.5 or 1 of the surplus space goes before the children (x from the left, y from the top).
    float GetAlignmentOnAxis(int axis) const;
    // Where content of this size (padding excluded) starts, from the left / top edge.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // pos is measured from the left (axis 0) or top (axis 1) edge of this rectangle.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1.0f);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor);
    float Padding(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }
    float LeadingPadding(int axis) const { return axis == 0 ? padding.left : padding.top; }

    std::vector<RectTransform*> rectChildren_;

private:
    Vector2 totalMin_;
    Vector2 totalPreferred_;
    Vector2 totalFlexible_;
};

}  // namespace engine
