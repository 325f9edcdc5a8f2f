#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "framework/core/Initializable.h"
#include "framework/tables/LoadableFromTable.h"
#include "framework/tables/Table.h"

namespace Fenn {

// Downloads the spreadsheet tables and fills the data assets from them. This is an authoring step: the
// running game only registers the instance and reads the assets as they were last stored; the table
// tool runs the load (LoadData) and writes the assets.
class GoogleTables : public Initializable {
public:
    using OnSuccess = std::function<void(bool)>;
    enum class LoadState { Idle, Loading, Succeeded, Failed };

    // Set by the scene builder. _tables must not change while a load runs.
    bool _requestDataBeforeStart = false;  // an authoring setting; the game does not read it
    std::vector<Table> _tables;
    std::vector<std::shared_ptr<LoadableFromTable>> _loadables;
    std::string _openTable;

    // Built afresh by every load.
    TableMap tables;

    static inline engine::Ref<GoogleTables> instance;
    // Called with true when a load has filled the assets.
    static inline engine::Static<OnSuccess> onSuccess;

    // Registers the instance and completes at once; nothing is downloaded.
    void Initialize() override;

    // Remembers onSuccess and starts RequestData on the instance.
    static void LoadData(OnSuccess onSuccess);
    // Starts every table's download side by side and waits for all. When every table arrived, each
    // loadable is filled in list order and onSuccess(true) is called; when any failed, "Table data
    // error!" is logged and nothing is filled. A load already running is not restarted.
    void RequestData();

    std::vector<std::string> GetTableNames() const;
    // The index of the first table with exactly this key, or -1.
    int GetTableIndex(std::string_view tableKey) const;
    // Opens the checkUrl of the table named by _openTable in the browser; false (logged) when no table
    // has that key or the address is refused.
    bool OpenTableURL() const;

    LoadState state() const { return state_; }
    // After a failed load: the keys of the tables whose download failed.
    std::vector<std::string> FailedTables() const;

private:
    engine::Routine WaitData();
    bool AllAccepted() const;
    bool AnyError() const;
    // A key given twice would leave one of the tables out of the map.
    bool CheckKeysUnique() const;
    // False (logged) when a loader threw.
    bool FillLoadables();

    LoadState state_ = LoadState::Idle;
};

}  // namespace Fenn
