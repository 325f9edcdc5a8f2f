/*
 * Finds a loader's table by key and treats a null entry like a missing one.
 */
#include "framework/tables/LoadableFromTable.h"

#include <stdexcept>

namespace Fenn {

const Table& LoadableFromTable::FindTable(const TableMap& allTables, std::string_view key) {
    // The map's std::less<> comparator lets find take the string_view without building a
    // std::string.
    const auto found = allTables.find(key);
    if (found == allTables.end() || !found->second) {
        throw std::out_of_range("the table \"" + std::string(key) +
                                "\" was not loaded; add it to the tables.");
    }
    return *found->second;
}

}  // namespace Fenn
