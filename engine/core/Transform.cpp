/*
 * Stores each pose relative to the parent and works out world values by recursing up the parent
 * chain, with no cached world pose. World setters convert to parent space and go through the local
 * setters, which end in MarkChanged, so the change count and the observer stay in step. Hierarchy
 * edits keep parent_ and the sibling list (the parent's children, or the scene's roots) in
 * agreement; SetParent also hands scene and activity changes to Lifecycle.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {
namespace {

// A zero divisor gives 0 instead of infinity or NaN: (6, 4, 5) by (2, 0, 5) is (3, 0, 1).
Vector3 Divide(const Vector3& v, const Vector3& by) {
    auto safe = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safe(v.x, by.x), safe(v.y, by.y), safe(v.z, by.z)};
}

}  // namespace

Transform::~Transform() {
    if (!gameObject()) return;  // replaced by a subtype: already unlinked
    auto& siblings = SiblingList();
    std::erase(siblings, this);
    for (Transform* child : children_) child->parent_ = nullptr;
    if (!children_.empty()) ++parentChangeCount_;
}

// The answer follows parent_, so a caller changing the parent must erase from this list before the
// change and append after it.
std::vector<Transform*>& Transform::SiblingList() const {
    return parent_ ? parent_->children_ : gameObject()->scene_->roots_;
}

void Transform::MarkChanged() {
    hasChanged = true;
    const uint64_t previous = changedAt_;
    // Only this transform is stamped, not its children; lastChangeInChain() finds a parent's
    // change by walking up. With the count at 7 and changedAt_ at 3, this stores 8 and the
    // observer is told 3.
    changedAt_ = ++changeCount_;
    if (changeObserver) changeObserver(this, previous);
}

void Transform::SetLocalPosition(const Vector3& value) {
    localPosition_ = value;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    localRotation_ = Quaternion::Normalize(value);
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& value) {
    localScale_ = value;
    MarkChanged();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& value) {
    // Under an unrotated root parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as
    // local (2, 0, 0).
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& value) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value);
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // Self applies the rotation only, so scale doesn't stretch the distance moved.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    // Scale, then rotate, then move: with position (1, 0, 0), scale 2 and no rotation, (3, 0, 0)
    // becomes (7, 0, 0).
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, localPoint);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    // Undoes the steps of TransformPoint in reverse order, after the parents above have undone
    // theirs.
    return Divide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    return rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return Quaternion::Inverse(rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(const Vector3& localVector) const {
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, localVector);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformVector(worldVector) : worldVector;
    return Divide(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Debug::LogError("Can't make '" + gameObject()->name + "' a child of its own descendant '" +
                        newParent->gameObject()->name + "'.");
        return;
    }
    // Read while parent_ is still the old one; the setters below restore these against the new
    // parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    std::erase(SiblingList(), this);
    parent_ = newParent;
    ++parentChangeCount_;
    Scene* scene = newParent ? newParent->gameObject()->scene_ : gameObject()->scene_;
    SiblingList().push_back(this);
    if (scene != gameObject()->scene_) detail::Lifecycle::MoveSubtreeToScene(gameObject(), scene);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        SetLocalScale(newParent ? Divide(worldScale, newParent->lossyScale()) : worldScale);
    }
    // Needed even without worldPositionStays: the local values are untouched then, but the world
    // pose may differ under the new parent.
    MarkChanged();
    OnParentChanged(!worldPositionStays);
    // Comes last because it may run Awake, OnEnable or OnDisable, which should see the finished
    // hierarchy.
    detail::Lifecycle::UpdateActivity(gameObject());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child out of bounds: " + std::to_string(index) + " of '" +
                        gameObject()->name + "'.");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    // Siblings may share a name, so a failed deeper search moves on to the next match: "Arm/Hand"
    // tries each child named Arm until one has a Hand.
    for (Transform* child : children_) {
        if (child->gameObject()->name != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = SiblingList();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    std::erase(siblings, this);
    // Clamped after the removal, so the index is a place among the other siblings: moving A to 1
    // in A, B, C gives B, A, C, and -1 means first.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    OnParentChanged(true);
}

// With three siblings this passes 3, which the clamp brings down to 2, the end of the remaining
// two.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

}  // namespace engine
