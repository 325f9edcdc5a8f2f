#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/detail/TypeCast.h"

namespace engine::detail {

// The first component of go that is a T, or null (GetComponent<T> with FastCast).
template <class T>
T* FindComponent(const GameObject* go) {
    if (!go) return nullptr;
    for (const auto& component : go->components())
        if (T* found = FastCast<T>(component.get())) return found;
    return nullptr;
}

}  // namespace engine::detail
