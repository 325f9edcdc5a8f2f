#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// One stored preference: the value keeps the type it was written with.
using PrefValue = std::variant<std::string, int, float>;

// Every key with its value. std::less<> lets lookups take a string_view without a copy.
using PrefsTable = std::map<std::string, PrefValue, std::less<>>;

// The changes made since the last successful save, as one unit for the backend to apply atomically:
// first the clear (when DeleteAll was called), then each key's latest value, or its deletion (nullopt).
struct PrefsBatch {
    bool clearAll = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> changes;

    bool empty() const { return !clearAll && changes.empty(); }
};

// Where PlayerPrefs keeps its table between runs.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // False when the backing could not be opened or read; such a store loads nothing and commits
    // nothing, so a file it could not understand is never written over.
    virtual bool IsOpen() const = 0;

    // Everything committed so far.
    virtual PrefsTable Load() = 0;

    // Applies the whole batch or none of it. Returns false (after logging why) when nothing was applied.
    virtual bool Commit(const PrefsBatch& batch) = 0;
};

}  // namespace engine
