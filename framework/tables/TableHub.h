#pragma once

#include <memory>
#include <vector>

#include "framework/tables/LoadableFromTable.h"

namespace Fenn {

// Several loadables registered as one: hands the same tables to each, in list order. It stores no data
// of its own (each of its loadables is its own asset).
class TableHub : public LoadableFromTable {
public:
    using LoadableFromTable::LoadableFromTable;

    // Set by the scene builder.
    std::vector<std::shared_ptr<LoadableFromTable>> _loadables;

    void LoadData(const TableMap& allTables) override;

    // The names of its loadables, so the file says what it groups.
    Json ToJson() const override;
    bool FromJson(const Json& json, std::string& error) override;
};

}  // namespace Fenn
