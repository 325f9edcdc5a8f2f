#include "engine/prefs/MemoryPrefsStore.h"

#include <utility>

namespace engine {

MemoryPrefsStore::MemoryPrefsStore() : backing_(std::make_shared<PrefsTable>()) {}

MemoryPrefsStore::MemoryPrefsStore(std::shared_ptr<PrefsTable> backing)
    : backing_(backing ? std::move(backing) : std::make_shared<PrefsTable>()) {}

PrefsTable MemoryPrefsStore::Load() { return *backing_; }

bool MemoryPrefsStore::Commit(const PrefsBatch& batch) {
    // Build the result aside and swap it in, so the backing changes all at once.
    PrefsTable next = batch.clearAll ? PrefsTable{} : *backing_;
    for (const auto& [key, value] : batch.changes) {
        if (value)
            next.insert_or_assign(key, *value);
        else
            next.erase(key);
    }
    backing_->swap(next);
    return true;
}

}  // namespace engine
