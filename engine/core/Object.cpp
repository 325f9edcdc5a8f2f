#include "engine/core/Object.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/detail/Lifecycle.h"

namespace engine {
namespace {

uint64_t nextId = 1;
std::vector<uint32_t>& FreeSlots() {
    // Never destroyed, like the rest of the object books: objects may outlive static destruction.
    static auto* free = new std::vector<uint32_t>();
    return *free;
}
uint32_t capacity = 0;

}  // namespace

Object::Object() : slot_(0), id_(nextId++) { ObjectTable::Insert(this); }

Object::~Object() { ObjectTable::Erase(this); }

void ObjectTable::Insert(Object* object) {
    auto& free = FreeSlots();
    if (free.empty()) {
        if (count_ == capacity) {
            // The table only grows; realloc keeps the hot Resolve path a plain array lookup.
            capacity = capacity ? capacity * 2 : 1024;
            auto* grown = static_cast<Slot*>(std::realloc(slots_, capacity * sizeof(Slot)));
            if (!grown) throw std::bad_alloc();
            slots_ = grown;
        }
        free.push_back(count_++);
    }
    const uint32_t slot = free.back();
    free.pop_back();
    slots_[slot] = {object, object->id_};
    object->slot_ = slot;
    ++live_;
}

void ObjectTable::Erase(Object* object) {
    slots_[object->slot_] = {nullptr, 0};
    FreeSlots().push_back(object->slot_);
    --live_;
}

void Object::Destroy(Object* object, float delay) { detail::Lifecycle::QueueDestroy(object, delay); }

void Object::DestroyImmediate(Object* object) { detail::Lifecycle::DestroyNow(object); }

void Object::DontDestroyOnLoad(Object* object) { detail::Lifecycle::KeepAcrossLoads(object); }

}  // namespace engine
