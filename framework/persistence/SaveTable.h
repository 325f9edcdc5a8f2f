#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Fenn {

// One value table of the save store: keys in the order they were first added. Setting an existing
// key keeps its place; entries are only ever removed all at once.
template <class T>
class SaveTable {
public:
    using Entry = std::pair<std::string, T>;

    const T* Find(std::string_view key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }

    void Set(std::string_view key, T value) {
        const auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        Append(key, std::move(value));
    }

    // A new key at the end; false, and nothing changed, when the key is there already.
    bool Add(std::string_view key, T value) {
        if (Contains(key)) return false;
        Append(key, std::move(value));
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    const std::vector<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }

private:
    void Append(std::string_view key, T value) {
        index_.emplace(std::string(key), entries_.size());
        entries_.emplace_back(std::string(key), std::move(value));
    }

    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;
};

}  // namespace Fenn
