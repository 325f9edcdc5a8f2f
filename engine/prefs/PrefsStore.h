#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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

    // False while commits cannot reach the backing (it could not be opened, or it can only be read).
    virtual bool IsWritable() const { return IsOpen(); }
    // Keys the backing holds whose values Load could not read (written by another program in a form
    // that is not a string, an int or a float). They stay stored as they are until written.
    virtual std::vector<std::string> unreadableKeys() const { return {}; }
    // Copies the committed value of from, exactly as stored, to the new key to, as one commit. False
    // (after logging why) when from is not stored, to already is, or nothing could be written.
    virtual bool Copy(const std::string& /*from*/, const std::string& /*to*/) { return false; }
    // Where the table is kept, for messages.
    virtual std::string location() const { return "the preference store"; }
};

}  // namespace engine
