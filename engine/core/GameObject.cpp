#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
    // Components go last to first, the transform (always first) last of all.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = raw;
    raw->transform_ = transform.get();
    raw->components_.push_back(std::move(transform));
    detail::Lifecycle::AddGameObject(std::move(go), parent);
    return raw;
}

namespace {

using Match = bool (*)(const GameObject*, std::string_view);

// The first active object in hierarchy order (parent before children, siblings in order) that matches.
// Walked in place and stopped at the first match: searches run every frame, and a list of the whole
// scene would be built and thrown away each time.
GameObject* FindBelow(const Transform* t, Match match, std::string_view key) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return nullptr;
    if (match(go, key)) return go;
    for (int i = 0; i < t->childCount(); ++i)
        if (GameObject* found = FindBelow(t->GetChild(i), match, key)) return found;
    return nullptr;
}

GameObject* FindInScene(const Scene& scene, Match match, std::string_view key) {
    for (const Transform* root : scene.rootTransforms())
        if (GameObject* found = FindBelow(root, match, key)) return found;
    return nullptr;
}

GameObject* FindActive(bool (*match)(const GameObject*, std::string_view), std::string_view key) {
    if (GameObject* go = FindInScene(detail::Lifecycle::ActiveScene(), match, key)) return go;
    return FindInScene(detail::Lifecycle::PersistentScene(), match, key);
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FindActive([](const GameObject* go, std::string_view key) { return go->name == key; }, name);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindActive([](const GameObject* go, std::string_view key) { return go->tag == key; }, tag);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    detail::Lifecycle::UpdateActivity(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    detail::Lifecycle::ComponentAttached(this, raw);
    return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = transform_;
    replacement->gameObject_ = this;
    replacement->localPosition_ = old->localPosition_;
    replacement->localRotation_ = old->localRotation_;
    replacement->localScale_ = old->localScale_;
    replacement->parent_ = old->parent_;
    replacement->children_ = std::move(old->children_);
    old->children_.clear();
    for (Transform* child : replacement->children_) child->parent_ = replacement.get();
    auto& siblings = old->SiblingList();
    for (auto& sibling : siblings)
        if (sibling == old) sibling = replacement.get();
    old->parent_ = nullptr;
    old->gameObject_ = nullptr;  // unlinked: its destructor must not touch the hierarchy
    transform_ = replacement.get();
    transform_->MarkChanged();  // a new transform: nothing cached of the old one may stand for it
    components_.front() = std::move(replacement);
    transform_->OnParentChanged(true);
}

}  // namespace engine
