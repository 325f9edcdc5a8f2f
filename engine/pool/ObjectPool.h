#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace engine {

// A stack of idle objects handed out again before new ones are made. create makes an object when
// the stack is empty; onGet runs on every object handed out, onRelease on every one given back,
// onDestroy on those the pool lets go (a release beyond maxSize, Clear).
//
// - Get takes the most recently released object (last in, first out).
// - defaultCapacity only reserves room: nothing is created before the first Get.
// - maxSize bounds the idle objects kept, not how many can be out at once.
// - collectionCheck: releasing an object that is already idle in the pool logs an error and is
//   ignored (nothing is thrown, the object is not listed twice).
// - For engine objects (T derived from Object), idle ones destroyed by someone else (a scene change)
//   are dropped from the pool and never handed out or passed to a callback.
// - Destroying the pool leaves its idle objects as they are; call Clear first to let them go.
template <class T>
class ObjectPool {
public:
    using CreateFunc = std::function<T*()>;
    using Action = std::function<void(T*)>;

    explicit ObjectPool(CreateFunc create, Action onGet = nullptr, Action onRelease = nullptr,
                        Action onDestroy = nullptr, bool collectionCheck = true, int defaultCapacity = 10,
                        int maxSize = 10000)
        : create_(std::move(create)),
          onGet_(std::move(onGet)),
          onRelease_(std::move(onRelease)),
          onDestroy_(std::move(onDestroy)),
          collectionCheck_(collectionCheck),
          maxSize_(maxSize) {
        if (!create_) Debug::LogError("ObjectPool: no create function; Get will hand out nothing.");
        if (maxSize_ <= 0) {
            Debug::LogError(fmt::format("ObjectPool: maxSize must be above 0 (was {}); using 1.", maxSize_));
            maxSize_ = 1;
        }
        idle_.reserve(static_cast<size_t>(std::clamp(defaultCapacity, 0, maxSize_)));
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ObjectPool(ObjectPool&&) = default;
    ObjectPool& operator=(ObjectPool&&) = default;

    // The most recently released idle object, or a new one; null (with an error) if create fails.
    T* Get() {
        DropDestroyed();
        T* element = nullptr;
        if (!idle_.empty()) {
            element = idle_.back().element;
            idle_.pop_back();
        } else {
            element = create_ ? create_() : nullptr;
            if (!element) {
                Debug::LogError("ObjectPool: the create function made nothing.");
                return nullptr;
            }
            ++countAll_;
        }
        if (onGet_) onGet_(element);
        return element;
    }

    void Release(T* element) {
        if (!element) {
            Debug::LogError("ObjectPool: cannot release null.");
            return;
        }
        DropDestroyed();
        if (collectionCheck_ && Contains(element)) {
            Debug::LogError("ObjectPool: the object is already in the pool; the second release is ignored.");
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            if (!ObjectKey::Of(element).alive()) {
                Debug::LogError("ObjectPool: cannot release an object that was destroyed.");
                return;
            }
        }
        if (onRelease_) onRelease_(element);
        if (static_cast<int>(idle_.size()) < maxSize_) {
            idle_.push_back(Idle::Of(element));
        } else {
            --countAll_;
            if (onDestroy_) onDestroy_(element);
        }
    }

    // Every object the pool made and still counts: handed out plus idle.
    int CountAll() const { return countAll_ - DestroyedIdleCount(); }
    int CountActive() const { return countAll_ - static_cast<int>(idle_.size()); }
    int CountInactive() const { return static_cast<int>(idle_.size()) - DestroyedIdleCount(); }

    // Lets every idle object go through onDestroy. Objects still handed out stay counted and can be
    // released later.
    void Clear() {
        DropDestroyed();
        std::vector<Idle> leaving;
        leaving.swap(idle_);
        countAll_ -= static_cast<int>(leaving.size());
        if (onDestroy_)
            for (const Idle& idle : leaving) onDestroy_(idle.element);
    }

private:
    struct Idle {
        T* element;
        ObjectKey key;  // for engine objects: tells a destroyed one from a live one

        static Idle Of(T* element) {
            if constexpr (std::is_base_of_v<Object, T>) return {element, ObjectKey::Of(element)};
            else return {element, ObjectKey{}};
        }
        bool alive() const {
            if constexpr (std::is_base_of_v<Object, T>) return key.alive();
            else return true;
        }
    };

    bool Contains(const T* element) const {
        return std::any_of(idle_.begin(), idle_.end(),
                           [&](const Idle& idle) { return idle.element == element; });
    }
    int DestroyedIdleCount() const {
        const auto dead = [](const Idle& idle) { return !idle.alive(); };
        return static_cast<int>(std::count_if(idle_.begin(), idle_.end(), dead));
    }
    void DropDestroyed() {
        const auto dead = [](const Idle& idle) { return !idle.alive(); };
        const auto kept = std::remove_if(idle_.begin(), idle_.end(), dead);
        countAll_ -= static_cast<int>(idle_.end() - kept);
        idle_.erase(kept, idle_.end());
    }

    CreateFunc create_;
    Action onGet_;
    Action onRelease_;
    Action onDestroy_;
    bool collectionCheck_;
    int maxSize_;
    int countAll_ = 0;
    std::vector<Idle> idle_;
};

}  // namespace engine
