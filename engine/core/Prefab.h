#pragma once

#include <functional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// While one lives, new objects wait to wake: when the outermost scope ends, every object created
// inside gets Awake and OnEnable (in creation order), after its builder has set all its fields.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

// A template: a named builder that creates a fresh hierarchy and returns its root.
class Prefab {
public:
    using Builder = std::function<GameObject*()>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(builder_); }

    // The raw build, without a scope; Instantiate is what game code calls.
    GameObject* Build() const { return builder_ ? builder_() : nullptr; }

private:
    std::string name_;
    Builder builder_;
};

// A fresh copy of the template: under parent keeping the template's local pose, or at a world pose.
// The copy is awake (and enabled) when this returns.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// The same, returning the copy's root component T (null if it has none).
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
template <class T>
T* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent) {
    GameObject* go = Instantiate(prefab, parent);
    return go ? go->GetComponent<T>() : nullptr;
}

template <class T>
T* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    GameObject* go = Instantiate(prefab, position, rotation, parent);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace engine
