#pragma once

#include <map>
#include <string>

#include "framework/tables/DataAsset.h"
#include "framework/tables/Table.h"

namespace Fenn {

// Every loaded table by its key, for the length of one load.
using TableMap = std::map<std::string, const Table*, std::less<>>;

// A data asset filled from the spreadsheet tables.
//
// A loader looks its own tables up by name (FindTable), reads data rows from row 1 (row 0 holds the
// column titles), addresses columns by Column and replaces its stored data with what it read. It must
// not keep the map or the tables. A table that was not loaded, or a cell beyond a row's end, is a
// programming error: it throws, and the load stops there.
class LoadableFromTable : public DataAsset {
public:
    using DataAsset::DataAsset;

    virtual void LoadData(const TableMap& allTables) = 0;

protected:
    // Throws std::out_of_range naming the table when it is not in the map.
    static const Table& FindTable(const TableMap& allTables, std::string_view key);
};

}  // namespace Fenn
