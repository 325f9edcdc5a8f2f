#pragma once

#include <algorithm>
#include <deque>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

namespace GameAssets::Scripts::Utils {

// The game's pool of copies of a template, first in first out: the copy returned longest ago is handed
// out first. It has no upper bound and never destroys copies; copies destroyed elsewhere (with their
// scene) are passed over.
template <class T>
class ObjectPool {
public:
    // Makes initialSize copies under parent, each inactive and idle.
    ObjectPool(engine::Prefab prefab, int initialSize, engine::Transform* parent)
        : prefab_(std::move(prefab)), parent_(parent) {
        for (int i = 0; i < initialSize; ++i) {
            T* copy = MakeCopy();
            if (!copy) break;
            copy->gameObject()->SetActive(false);
            pool_.push_back(copy);
        }
    }

    // The oldest idle copy, activated; a fresh copy (active, as the template is) when none is idle.
    T* GetObject() {
        while (!pool_.empty()) {
            engine::Ref<T> oldest = pool_.front();
            pool_.pop_front();
            if (!oldest) continue;
            oldest->gameObject()->SetActive(true);
            return oldest.Get();
        }
        return MakeCopy();
    }

    // Deactivates the copy and queues it behind the other idle ones.
    void ReturnObject(T* obj) {
        if (!obj) {
            engine::Debug::LogError("ObjectPool of '" + prefab_.name() +
                                    "': ReturnObject was given nothing.");
            return;
        }
        // Queued twice, one copy would be handed out to two users.
        if (std::any_of(pool_.begin(), pool_.end(),
                        [obj](const engine::Ref<T>& idle) { return idle.Get() == obj; })) {
            engine::Debug::LogError("ObjectPool of '" + prefab_.name() + "': '" + obj->gameObject()->name +
                                    "' is already idle in the pool; the second return is ignored.");
            return;
        }
        obj->gameObject()->SetActive(false);
        pool_.push_back(obj);
    }

    // Idle copies still alive.
    int idleCount() const {
        return static_cast<int>(
            std::count_if(pool_.begin(), pool_.end(), [](const engine::Ref<T>& c) { return bool(c); }));
    }

private:
    T* MakeCopy() {
        engine::GameObject* go = engine::Instantiate(prefab_, parent_.Get());
        if (!go) {
            engine::Debug::LogError("ObjectPool: the template '" + prefab_.name() + "' builds nothing.");
            return nullptr;
        }
        T* copy = go->GetComponent<T>();
        if (!copy) {
            engine::Debug::LogError("ObjectPool: the template '" + prefab_.name() +
                                    "' has no component of the pooled type on its root.");
            engine::Object::Destroy(go);
        }
        return copy;
    }

    std::deque<engine::Ref<T>> pool_;
    engine::Prefab prefab_;
    engine::Ref<engine::Transform> parent_;
};

}  // namespace GameAssets::Scripts::Utils
