#pragma once

#include <cstdint>
#include <cstddef>
#include <type_traits>

namespace engine {

// The base of everything that lives in a scene (game objects and components). Each object holds a
// slot in the process-wide object table; Ref<T> handles name that slot plus the object's unique id, so
// a handle to a destroyed object tests false instead of dangling.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process: never reused, so a stale handle can never match a newer object.
    uint64_t GetInstanceID() const { return id_; }

    // Deferred to the end of the frame (plus delay seconds of game time). Destroying a game object
    // destroys its components and children.
    static void Destroy(Object* object, float delay = 0.0f);
    // At once; for teardown and tools. Game code uses Destroy.
    static void DestroyImmediate(Object* object);
    // Keeps a root game object (and its subtree) alive across scene loads.
    static void DontDestroyOnLoad(Object* object);

protected:
    Object();

private:
    friend class ObjectTable;
    uint32_t slot_;
    uint64_t id_;
};

// The slot table behind Ref<T>.
class ObjectTable {
public:
    static Object* Resolve(uint32_t slot, uint64_t id) {
        return slot < count_ && slots_[slot].id == id ? slots_[slot].object : nullptr;
    }
    static bool IsAlive(uint32_t slot, uint64_t id) { return Resolve(slot, id) != nullptr; }
    static uint32_t SlotOf(const Object* object) { return object->slot_; }
    static size_t LiveCount() { return live_; }

private:
    friend class Object;
    struct Slot {
        Object* object;
        uint64_t id;
    };
    static void Insert(Object* object);
    static void Erase(Object* object);

    static inline Slot* slots_ = nullptr;
    static inline uint32_t count_ = 0;
    static inline size_t live_ = 0;
};

// A weak handle to an Object: {slot, unique id}. Tests false once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            slot_ = ObjectTable::SlotOf(object);
            id_ = object->GetInstanceID();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from Object");
        return static_cast<T*>(ObjectTable::Resolve(slot_, id_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    // Identity, not liveness: two handles to the same (possibly destroyed) object are equal.
    bool SameAs(const Ref& other) const { return slot_ == other.slot_ && id_ == other.id_; }
    uint64_t id() const { return id_; }

private:
    uint32_t slot_ = UINT32_MAX;
    uint64_t id_ = 0;
};

// A handle to an Object whose static type is unknown; used where any object can own something.
struct ObjectKey {
    uint32_t slot = UINT32_MAX;
    uint64_t id = 0;

    static ObjectKey Of(const Object* object) {
        return object ? ObjectKey{ObjectTable::SlotOf(object), object->GetInstanceID()} : ObjectKey{};
    }
    bool empty() const { return id == 0; }
    bool alive() const { return ObjectTable::IsAlive(slot, id); }
    Object* Get() const { return ObjectTable::Resolve(slot, id); }
    bool operator==(const ObjectKey&) const = default;
};

}  // namespace engine
