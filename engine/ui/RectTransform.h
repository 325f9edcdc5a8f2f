#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The transform of a UI element: a rectangle placed relative to its parent's rectangle.
//
// anchorMin and anchorMax are fractions of the parent rectangle; the pivot is a fraction of this
// rectangle. The size is parentSize * (anchorMax - anchorMin) + sizeDelta, and anchoredPosition is the
// pivot's offset from the anchor reference point (the anchors interpolated by the pivot). The pivot's
// local position is derived from these, so moving the element through the Transform API and through
// the anchored position are the same thing. A parent without a rectangle counts as a zero-size one at
// its origin.
//
// Reparenting: SetParent(p, false) keeps the anchored layout (anchors, anchoredPosition, sizeDelta),
// as a template placed under a parent expects; SetParent(p, true) keeps the world position.
//
// Added with AddComponent<RectTransform>(), which replaces the object's plain transform.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& value);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);

    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& value);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& value);

    // In local space: the pivot is the origin.
    Rect rect() const;
    Vector2 size() const { return size_; }

    // corners[4]: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // Keeps the anchors and changes sizeDelta so the size along axis becomes size.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent (both anchors on it along that axis) at inset from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Kept for code that expects it; the rectangle is always current.
    void ForceUpdateRectTransforms() {}

protected:
    void OnParentChanged(bool keptLocalPosition) override;

private:
    Vector2 ParentSize() const;
    Vector2 ParentRectMin() const;
    // The anchor reference point in the parent's local space.
    Vector2 AnchorReference() const;
    Vector2 ComputeSize() const;
    Vector2 LocalXY() const;
    void SetLocalXY(const Vector2& value);
    // Places the rectangle from the current anchors, pivot, sizeDelta and parent with this anchored
    // position; children follow when the rectangle changed.
    void Apply(const Vector2& anchored, bool pivotChanged);
    // The parent's rectangle changed.
    void OnParentRectChanged();
    void NotifyChildren();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 size_{100.0f, 100.0f};
    // The reference point the local position was last placed against.
    Vector2 anchorReference_{};
};

}  // namespace engine
