#pragma once

#include <string>
#include <string_view>

#include "framework/persistence/SaveService.h"

namespace Fenn {

// Keeps the save record in the device's preference store, as the text under "data".
class Prefs_SaveService : public SaveService {
public:
    static constexpr std::string_view dataKey = "data";

    // Set by the scene builder: an editor-only backend is never chosen by a built application.
    bool _onlyEditor = false;

    bool supported() const override { return !_onlyEditor; }
    void Initialize() override { InitCompleted(); }
    std::string GetData() override;
    // Writes the record and puts it on disk at once; reports whether the disk write succeeded (a
    // failed write stays pending in the preference store and goes out with the next commit).
    void Commit(const std::string& data, OnCommited onCommited) override;
    bool storedRecordReadable() override;
    // Copies the stored record to "data.unreadable." and the time in UTC (with ".2", ".3"... when
    // that key is taken), never over an earlier copy.
    bool KeepStoredRecord(std::string& where) override;
    bool canCommit() override;
    // Deletes every preference of the application, not only the record. A developer's tool.
    void ClearData();
};

}  // namespace Fenn
