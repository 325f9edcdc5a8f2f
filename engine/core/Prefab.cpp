/*
 * Builds a template's hierarchy and places its root while a build scope holds back waking, so
 * Awake and OnEnable already see the final parent and pose.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Debug.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

BuildScope::BuildScope() { detail::Lifecycle::BeginBuild(); }
BuildScope::~BuildScope() { detail::Lifecycle::EndBuild(); }

namespace {

GameObject* BuildCopy(const Prefab& prefab) {
    // Both failures log and give null, which the callers pass on instead of touching a transform.
    if (!prefab) {
        Debug::LogError("Instantiate: the template '" + prefab.name() + "' has no builder.");
        return nullptr;
    }
    GameObject* go = prefab.Build();
    if (!go) Debug::LogError("Instantiate: the template '" + prefab.name() + "' built nothing.");
    return go;
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    BuildScope scope;
    GameObject* go = BuildCopy(prefab);
    if (go && parent) go->transform()->SetParent(parent, false);
    return go;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    BuildScope scope;
    GameObject* go = BuildCopy(prefab);
    if (!go) return nullptr;
    if (parent) go->transform()->SetParent(parent, false);
    // The pose is a world one, so it is set after parenting; attaching the parent afterwards could
    // move the copy.
    go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

}  // namespace engine
