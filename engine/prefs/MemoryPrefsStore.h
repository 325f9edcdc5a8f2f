#pragma once

#include <memory>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// A store that lives in memory, for unit tests. The committed table sits in a shared backing, so a
// second store made over the same backing plays the part of reopening the same file.
class MemoryPrefsStore : public PrefsStore {
public:
    MemoryPrefsStore();
    explicit MemoryPrefsStore(std::shared_ptr<PrefsTable> backing);

    const std::shared_ptr<PrefsTable>& backing() const { return backing_; }

    bool IsOpen() const override { return true; }
    PrefsTable Load() override;
    bool Commit(const PrefsBatch& batch) override;
    bool Copy(const std::string& from, const std::string& to) override;
    std::string location() const override { return "memory"; }

private:
    std::shared_ptr<PrefsTable> backing_;
};

}  // namespace engine
