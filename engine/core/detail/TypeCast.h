#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ProcessState.h"

namespace engine::detail {

// The remembered answers for one (To, From) pair: a small two-way table in front of the full list, so
// the usual case is one or two compares. Two ways, because two types that take turns in one search
// (the components up a button's parents) may fall in the same set and would otherwise push each other
// out on every call.
template <class To, class From>
struct CastCache {
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool matches = false;
    };
    struct Set {
        Entry recent;
        Entry older;
    };
    static constexpr size_t kSets = 64;
    static inline Set sets[kSets];

    static Set& SetOf(const std::type_info* type) {
        return sets[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSets];
    }
    static To* Apply(const Entry& entry, From* from) {
        return entry.matches ? reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + entry.offset) : nullptr;
    }

    // Out of line: keeps the hit path small enough to inline into the component searches.
    [[gnu::noinline]] static To* Miss(From* from, const std::type_info* type) {
        static std::vector<Entry> known;
        // A cache of facts about types, not state; cleared with the rest so a reset leaves nothing
        // behind. The table is only ever filled here, after this registration.
        static const bool registered = ProcessState::Register([] {
            known.clear();
            for (Set& set : sets) set = Set{};
        });
        (void)registered;
        const Entry* found = nullptr;
        for (const Entry& entry : known) {
            if (entry.type == type) {
                found = &entry;
                break;  // each type is entered once
            }
        }
        if (!found) {
            To* to = dynamic_cast<To*>(from);
            const std::ptrdiff_t offset =
                to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from) : 0;
            known.push_back({type, offset, to != nullptr});
            found = &known.back();
        }
        Set& set = SetOf(type);
        set.older = set.recent;
        set.recent = *found;
        return Apply(set.recent, from);
    }
};

// dynamic_cast with the answer remembered per dynamic type. Component searches and the UI ask "is this
// component a layout element / a canvas / a rectangle?" of every component they walk, every frame; a
// plain dynamic_cast across interfaces costs a walk of the class graph with string compares each
// time. The answer (and the pointer offset) never changes for a given most-derived type, so it is
// worked out once per type.
template <class To, class From>
To* FastCast(From* from) {
    static_assert(std::is_polymorphic_v<From>, "FastCast needs a polymorphic source");
    static_assert(std::is_const_v<To> || !std::is_const_v<From>, "FastCast cannot drop const");
    using Cache = CastCache<To, From>;
    if (!from) return nullptr;
    const std::type_info* type = &typeid(*from);
    const auto& set = Cache::SetOf(type);
    if (set.recent.type == type) return Cache::Apply(set.recent, from);
    if (set.older.type == type) return Cache::Apply(set.older, from);
    return Cache::Miss(from, type);
}

}  // namespace engine::detail
