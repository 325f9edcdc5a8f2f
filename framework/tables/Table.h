#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/tables/Column.h"

namespace Fenn {

// One spreadsheet sheet: where it is exported from, and its cells once downloaded (row 0 holds the
// column titles). Rows need not have the same number of cells. The cells are kept in memory only.
class Table {
public:
    static constexpr std::string_view editorName = "Fenn-Table";
    // "*" stands for the document id.
    static constexpr std::string_view checkUrlTemplate = "/spreadsheets/d/*/edit";
    static constexpr std::string_view loadUrlTemplate = "/spreadsheets/d/*/export?format=csv";
    static constexpr std::string_view defaultServiceAddress = "https://docs.google.com";
    static constexpr double defaultRequestTimeout = 30.0;

    Table() = default;
    Table(std::string key, std::string webId, std::string gid)
        : _key(std::move(key)), _webId(std::move(webId)), _gid(std::move(gid)) {}

    // Set by the scene builder.
    std::string _key;
    std::string _webId;
    std::string _gid;

    // The download has finished, with or without success.
    bool dataAccepted = false;
    // The download has failed.
    bool error = false;
    // What went wrong, after a failed download (for the authoring tool's report).
    std::string errorText;

    const std::string& key() const { return _key; }
    int rows() const { return static_cast<int>(_cells.size()); }
    // Cells in row 0.
    int columns() const { return _cells.empty() ? 0 : static_cast<int>(_cells[0].size()); }
    // A cell outside the table is a loader's programming error: throws std::out_of_range saying which,
    // with rows counted as the spreadsheet shows them (index 0 is row 1).
    const std::string& Get(int row, int column) const;
    const std::string& Get(int row, Column column) const { return Get(row, ToIndex(column)); }
    const std::vector<std::vector<std::string>>& cells() const { return _cells; }
    void SetCells(std::vector<std::vector<std::string>> cells) { _cells = std::move(cells); }

    // The sheet in the service's editor, and its CSV export.
    std::string checkUrl() const;
    std::string loadUrl() const;
    // What RequestData fetches: loadUrl, or KEY.csv in the source folder when one is set.
    std::string sourceUrl() const;

    // The timed download: clears the flags, fetches sourceUrl, parses the body into the cells and sets
    // dataAccepted. A failed request, or a body that is no CSV table with data (SheetCheck), sets error
    // and errorText. The table must stay where it is until the routine has finished.
    engine::Routine RequestData();

    // Process-wide settings of the authoring tool. The service's scheme and host ("https://host"),
    // so a mirror or a local server can serve the sheets.
    static void SetServiceAddress(std::string address);
    static const std::string& serviceAddress();
    // Read KEY.csv files from this folder instead of the service; an empty path goes back to it.
    static void SetSourceFolder(std::filesystem::path folder);
    static const std::filesystem::path& sourceFolder();
    // The longest one download may take, in seconds of real time.
    static void SetRequestTimeout(double seconds);
    static double requestTimeout();

private:
    std::vector<std::vector<std::string>> _cells;
};

}  // namespace Fenn
