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
};

}  // namespace Fenn
