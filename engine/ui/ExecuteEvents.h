#pragma once

#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {

// Finding and calling event handlers (components implementing an event interface).
class ExecuteEvents {
public:
    // A component of go that takes events now: an active and enabled behaviour, or any other
    // component of an active object.
    template <class Handler>
    static Handler* AsLiveHandler(Component* component) {
        auto* handler = detail::FastCast<Handler>(component);
        if (!handler) return nullptr;
        if (const auto* behaviour = detail::FastCast<const Behaviour>(component)) {
            return behaviour->isActiveAndEnabled() ? handler : nullptr;
        }
        return component->gameObject()->activeInHierarchy() ? handler : nullptr;
    }

    template <class Handler>
    static bool CanHandle(const GameObject* go) {
        if (!go) return false;
        for (const auto& component : go->components())
            if (AsLiveHandler<Handler>(component.get())) return true;
        return false;
    }

    // The first object at or above go that can take the event, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Calls fn(Handler&) on every live handler component of go (up to 8), in component order; a handler
    // that a previous one destroyed is skipped. Returns whether any was called.
    template <class Handler, class F>
    static bool Execute(GameObject* go, F&& fn) {
        if (!go) return false;
        constexpr size_t kMax = 8;
        ObjectKey keys[kMax];
        size_t count = 0;
        for (const auto& component : go->components())
            if (count < kMax && AsLiveHandler<Handler>(component.get())) keys[count++] = ObjectKey::Of(component.get());
        for (size_t i = 0; i < count; ++i)
            if (auto* handler = detail::FastCast<Handler>(keys[i].Get())) fn(*handler);
        return count > 0;
    }

    // Execute on the first object at or above root that can take the event; returns it, or null.
    template <class Handler, class F>
    static GameObject* ExecuteHierarchy(GameObject* root, F&& fn) {
        GameObject* target = GetEventHandler<Handler>(root);
        if (target) Execute<Handler>(target, fn);
        return target;
    }
};

}  // namespace engine
