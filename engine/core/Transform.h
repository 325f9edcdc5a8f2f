#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a game object, relative to its parent, with ordered children.
// World values are derived from the parent chain when asked for.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& value);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& value);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& value);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees);
    // Componentwise product of the scales up the chain (exact without rotated, non-uniform parents).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& direction);

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);

    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const;
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Vector3 TransformVector(const Vector3& localVector) const;
    Vector3 InverseTransformVector(const Vector3& worldVector) const;

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and (as far as possible) scale.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names joined by "/".
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Set whenever the local values change; users clear it.
    bool hasChanged = false;

    // Counts changes to any transform's local values or parent, process-wide: caches of world poses
    // (the physics queries) compare it to know whether anything may have moved since they were filled.
    static uint64_t changeCount() { return changeCount_; }
    // The change count of the latest change to this transform or to any of its parents: a cache of
    // this transform's world pose filled at count n is still current while this is not above n.
    uint64_t lastChangeInChain() const {
        uint64_t latest = changedAt_;
        for (const Transform* t = parent_; t; t = t->parent_)
            latest = latest > t->changedAt_ ? latest : t->changedAt_;
        return latest;
    }

    // Counts the times any transform's parent changed, process-wide: a cache of what lies up a chain
    // (the physics' body of a collider) holds while this stays the same.
    static uint64_t parentChangeCount() { return parentChangeCount_; }

    // Told of every change, with the count of this transform's own previous change: the physics keeps
    // the world poses of its colliders in step from it, without scanning them all.
    using ChangeObserver = void (*)(Transform* changed, uint64_t previousChange);
    static inline ChangeObserver changeObserver = nullptr;

protected:
    // Subtypes (the UI's rectangle transform) hear about parent and sibling changes: keptLocalPosition
    // when the local position was left as it was (SetParent without worldPositionStays, a sibling
    // move), false when it was changed to keep the world position.
    virtual void OnParentChanged(bool /*keptLocalPosition*/) {}

private:
    friend class GameObject;
    friend class detail::Lifecycle;

    std::vector<Transform*>& SiblingList() const;
    void MarkChanged();

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t changedAt_ = 0;  // changeCount_ after this transform's own latest change
    // Never reset: a cache filled before a process reset must not match a later count by chance.
    static inline uint64_t changeCount_ = 0;
    static inline uint64_t parentChangeCount_ = 0;  // never reset either
};

}  // namespace engine
