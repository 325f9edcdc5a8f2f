#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/TypeCast.h"

namespace engine {

class Scene;

// A named, tagged object in a scene: a transform, ordered components, and an active flag.
// Created with GameObject::Create (or by a prefab); owned by the engine until destroyed.
class GameObject final : public Object {
public:
    // At the root of the active scene, or under parent (keeping the parent's scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    // The first active object with this name / tag, or null.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view value) const { return tag == value; }

    // Adds a component; on an active object (outside a scene or prefab build) its Awake and OnEnable
    // run before this returns. Adding a Transform subtype replaces the object's transform.
    template <class T, class... A>
    T* AddComponent(A&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class detail::Lifecycle;
    friend class Transform;
    explicit GameObject(std::string objectName);

    Component* Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    template <class T>
    static void Collect(const Transform* t, std::vector<T*>& out, bool includeInactive);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool awoken_ = false;            // its components got Awake
    bool awakeningDeferred_ = false; // created inside a scene or prefab build that has not finished
    bool destroying_ = false;        // its destruction has begun
    size_t storeIndex_ = 0;
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs T derived from Component");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component));
    } else {
        Attach(std::move(component));
    }
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* match = detail::FastCast<T>(c.get())) return match;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* match = detail::FastCast<T>(c.get())) out.push_back(match);
    return out;
}

template <class T>
void GameObject::Collect(const Transform* t, std::vector<T*>& out, bool includeInactive) {
    const GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) return;
    for (const auto& c : go->components_)
        if (auto* match = detail::FastCast<T>(c.get())) out.push_back(match);
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), out, includeInactive);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    Collect(transform_, out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect(transform_, out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Depth first, this object first: the same order as GetComponentsInChildren.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (T* found = transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
