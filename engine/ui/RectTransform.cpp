/*
 * Keeps a UI rectangle's size and local position in step with its anchors, pivot, sizeDelta and
 * parent. Setters that change the layout pass the anchored position to Apply, which recomputes
 * size_ and anchorReference_, moves the transform and hands a changed rectangle down to the child
 * rectangles. The anchored position is not stored: it is the local x, y minus anchorReference_, so
 * that field has to stay the reference the local position was last placed against.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {
namespace {

Vector2 XY(const Vector3& v) { return {v.x, v.y}; }

}  // namespace

Vector2 RectTransform::ParentSize() const {
    const auto* parentRect = detail::FastCast<const RectTransform>(parent());
    return parentRect ? parentRect->size_ : Vector2::zero();
}

Vector2 RectTransform::ParentRectMin() const {
    const auto* parentRect = detail::FastCast<const RectTransform>(parent());
    // The parent's lower-left corner measured from its pivot: size 200 with pivot 0.5 gives -100.
    return parentRect ? -Vector2::Scale(parentRect->pivot_, parentRect->size_) : Vector2::zero();
}

Vector2 RectTransform::AnchorReference() const {
    // With a parent of size 200 and pivot 0.5, anchors 0.25 to 0.75 and an own pivot of 0 pick
    // fraction 0.25, so the reference is -100 + 50 = -50.
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return ParentRectMin() + Vector2::Scale(ParentSize(), anchor);
}

Vector2 RectTransform::ComputeSize() const {
    return Vector2::Scale(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Vector2 RectTransform::LocalXY() const { return XY(localPosition()); }

void RectTransform::SetLocalXY(const Vector2& value) {
    const Vector3 local = localPosition();
    if (local.x != value.x || local.y != value.y) SetLocalPosition({value.x, value.y, local.z});
}

void RectTransform::Apply(const Vector2& anchored, bool pivotChanged) {
    const Vector2 newSize = ComputeSize();
    // A pivot change can leave the size equal and still shift rect() around the origin, which
    // moves the children's reference points.
    const bool rectChanged = pivotChanged || newSize != size_;
    size_ = newSize;
    anchorReference_ = AnchorReference();
    SetLocalXY(anchorReference_ + anchored);
    if (rectChanged) NotifyChildren();
}

void RectTransform::NotifyChildren() {
    for (int i = 0; i < childCount(); ++i)
        if (auto* child = detail::FastCast<RectTransform>(GetChild(i))) child->OnParentRectChanged();
}

// anchorReference_ still holds the old reference here, so the subtraction recovers the anchored
// position that Apply then keeps under the parent's new rectangle.
void RectTransform::OnParentRectChanged() { Apply(LocalXY() - anchorReference_, false); }

void RectTransform::OnParentChanged(bool keptLocalPosition) {
    // Reparenting that kept the local position keeps the anchored layout (a template placed under a
    // parent); one that moved the object to keep its world position keeps that position instead.
    const Vector2 local = LocalXY();
    // The stored reference belongs to the former parent and gives back the old anchored position;
    // AnchorReference() already uses the new parent, so Apply then lands on the same local x, y.
    const Vector2 anchored = keptLocalPosition ? local - anchorReference_ : local - AnchorReference();
    Apply(anchored, false);
    Canvas::MarkHierarchyChanged();
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    if (value == anchorMin_) return;
    const Vector2 anchored = anchoredPosition();
    anchorMin_ = value;
    Apply(anchored, false);
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    if (value == anchorMax_) return;
    const Vector2 anchored = anchoredPosition();
    anchorMax_ = value;
    Apply(anchored, false);
}

void RectTransform::SetPivot(const Vector2& value) {
    if (value == pivot_) return;
    const Vector2 anchored = anchoredPosition();
    pivot_ = value;
    Apply(anchored, true);
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    if (value == sizeDelta_) return;
    const Vector2 anchored = anchoredPosition();
    sizeDelta_ = value;
    Apply(anchored, false);
}

Vector2 RectTransform::anchoredPosition() const { return LocalXY() - anchorReference_; }

// Moving the element leaves its own rect() unchanged, so children need no notice.
void RectTransform::SetAnchoredPosition(const Vector2& value) { SetLocalXY(anchorReference_ + value); }

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 anchored = anchoredPosition();
    return {anchored.x, anchored.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    const Vector2 xy = anchorReference_ + Vector2(value.x, value.y);
    SetLocalPosition({xy.x, xy.y, value.z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    // Moves only the lower-left corner. With pivot 0.5, sizeDelta 100 and anchored position 0,
    // raising offsetMin from -50 to -30 gives offset 20, anchored position 10 and sizeDelta 80,
    // and offsetMax stays at 50.
    const Vector2 offset = value - offsetMin();
    const Vector2 anchored = anchoredPosition() + Vector2::Scale(offset, Vector2::one() - pivot_);
    sizeDelta_ -= offset;
    Apply(anchored, false);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 offset = value - offsetMax();
    // The mirror of SetOffsetMin: the pivot takes its share of the shift, so offsetMin stays where
    // it was.
    const Vector2 anchored = anchoredPosition() + Vector2::Scale(offset, pivot_);
    sizeDelta_ += offset;
    Apply(anchored, false);
}

Rect RectTransform::rect() const { return Rect(-Vector2::Scale(pivot_, size_), size_); }

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 delta = sizeDelta_;
    // Takes off what the anchors already contribute: a parent of 400 with anchors 0 to 1 and a
    // wanted size of 300 gives a delta of -100.
    delta[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    Vector2 anchored = anchoredPosition();
    // Distance from the chosen edge to the pivot. For inset 10, size 100 and pivot 0.5 it is 60
    // from the left or bottom edge and -60 from the right or top one.
    anchored[axis] = farEdge ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    anchorMin_[axis] = farEdge ? 1.0f : 0.0f;
    anchorMax_[axis] = farEdge ? 1.0f : 0.0f;
    sizeDelta_[axis] = size;
    Apply(anchored, false);
}

}  // namespace engine
