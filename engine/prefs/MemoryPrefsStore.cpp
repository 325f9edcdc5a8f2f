/*
 * Keeps the table behind a shared pointer: Load hands out a copy, while Commit and Copy change the
 * shared table itself, for every holder.
 */
#include "engine/prefs/MemoryPrefsStore.h"

#include <utility>

namespace engine {

MemoryPrefsStore::MemoryPrefsStore() : backing_(std::make_shared<PrefsTable>()) {}

// A null backing gets a fresh table, so the other methods can dereference backing_ unchecked.
MemoryPrefsStore::MemoryPrefsStore(std::shared_ptr<PrefsTable> backing)
    : backing_(backing ? std::move(backing) : std::make_shared<PrefsTable>()) {}

PrefsTable MemoryPrefsStore::Load() { return *backing_; }

bool MemoryPrefsStore::Commit(const PrefsBatch& batch) {
    // Build the result aside and swap it in, so the backing changes all at once.
    PrefsTable next = batch.clearAll ? PrefsTable{} : *backing_;
    // With clearAll the changes land on an empty table: {a, b} and a change c=1 leave only c.
    for (const auto& [key, value] : batch.changes) {
        if (value)
            next.insert_or_assign(key, *value);
        else
            next.erase(key);
    }
    backing_->swap(next);
    return true;
}

bool MemoryPrefsStore::Copy(const std::string& from, const std::string& to) {
    const auto found = backing_->find(from);
    if (found == backing_->end() || backing_->contains(to)) return false;
    const PrefValue value = found->second;
    backing_->emplace(to, value);
    return true;
}

}  // namespace engine
