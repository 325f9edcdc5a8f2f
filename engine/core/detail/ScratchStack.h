#pragma once

#include <memory>
#include <vector>

namespace engine::detail {

// Reusable vectors for re-entrant walks: each nesting level gets its own list, and lists keep their
// capacity, so steady-state walks allocate nothing.
template <class T>
class ScratchStack {
public:
    std::vector<T>& Push() {
        if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<T>>());
        auto& list = *lists_[depth_++];
        list.clear();
        return list;
    }
    void Pop() { --depth_; }

private:
    std::vector<std::unique_ptr<std::vector<T>>> lists_;
    size_t depth_ = 0;
};

}  // namespace engine::detail
