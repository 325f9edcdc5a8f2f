#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "framework/tables/LoadableFromTable.h"

namespace Fenn::Tools {

// The data assets the tool fills, in load order.
using Loadables = std::vector<std::shared_ptr<LoadableFromTable>>;

// The game's table-loaded assets.
Loadables GameLoadables();

// The table tool: reads the table list, loads every table (from the spreadsheet service, a mirror of
// it or a folder of KEY.csv files) in a headless scene, fills the loadables and writes them all to the
// data folder, or none of them. Returns the exit code: 0 on success, 1 when a table or a loader failed
// or nothing could be written, 2 for a bad command line. Progress goes to out, errors to err.
int RunTableTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                 const std::function<Loadables()>& makeLoadables = GameLoadables);

}  // namespace Fenn::Tools
