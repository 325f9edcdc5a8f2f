#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace Fenn {

class List_Extensions {
public:
    // A uniformly chosen element; an empty list has none: T{} with an error.
    template <class T>
    static T GetRandom(const std::vector<T>& list) {
        if (list.empty()) {
            engine::Debug::LogError("GetRandom: the list is empty.");
            return T{};
        }
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // Each index in order swaps with an index drawn from the whole list (not only the rest of it), so
    // a seed gives the same order as it always has.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = engine::Random::Range(0, count);
            using std::swap;
            swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
};

}  // namespace Fenn
