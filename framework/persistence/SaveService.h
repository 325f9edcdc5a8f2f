#pragma once

#include <functional>
#include <string>

#include "framework/core/Service.h"

namespace Fenn {

// Receives whether a commit was stored.
using OnCommited = std::function<void(bool success)>;

// Where the save store keeps its record: one backend, chosen at boot.
class SaveService : public Internal::Service {
public:
    // The stored record, or the empty text when nothing is stored. Valid once initialized.
    virtual std::string GetData() = 0;
    // Stores the record, then calls onCommited (when given) with true on success, false on failure,
    // at once or later.
    virtual void Commit(const std::string& data, OnCommited onCommited) = 0;

    // False when a record is stored that GetData could not hand over as text (stored as another type),
    // so GetData gave the empty text instead.
    virtual bool storedRecordReadable() { return true; }
    // Keeps the stored record, exactly as stored, under a name of its own that no commit writes, so a
    // record that did not load cleanly survives the next commit. True with that place in where; false
    // when it cannot be kept, and the store then writes nothing over it.
    virtual bool KeepStoredRecord(std::string& where) {
        where.clear();
        return false;
    }
    // False while a commit cannot reach the backend's storage (the player's progress is not saved).
    virtual bool canCommit() { return true; }
};

}  // namespace Fenn
