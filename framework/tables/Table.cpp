/*
 * Fetches one sheet as CSV text and hands its cells to loaders through bounds-checked reads.
 * RequestData takes its address from sourceUrl, waits for the request, parses the body, has the
 * result checked, and leaves the outcome in dataAccepted, error and errorText. The service
 * address, source folder and timeout are shared by every table in the process.
 */
#include "framework/tables/Table.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "engine/net/WebAddress.h"
#include "engine/net/WebRequest.h"
#include "framework/core/Core.h"
#include "framework/tables/CsvParcer.h"
#include "framework/tables/SheetCheck.h"

namespace Fenn {

namespace {

struct Settings {
    std::string serviceAddress{Table::defaultServiceAddress};
    std::filesystem::path sourceFolder;
    double requestTimeout = Table::defaultRequestTimeout;
};

// Built on the first call, so code that runs during static initialization in another file still
// gets a constructed object.
Settings& settings() {
    static Settings value;
    return value;
}

[[maybe_unused]] const bool registered = engine::ProcessState::Register([] { settings() = Settings{}; });

std::string WithId(std::string_view urlTemplate, const std::string& webId) {
    std::string url(urlTemplate);
    const size_t star = url.find('*');
    if (star != std::string::npos) url.replace(star, 1, webId);
    return url;
}

}  // namespace

const std::string& Table::Get(int row, int column) const {
    if (row < 0 || row >= rows()) {
        throw std::out_of_range("Table " + _key + ": there is no row " + std::to_string(row + 1) + " (it has " +
                                std::to_string(rows()) + " rows).");
    }
    // Rows may differ in length, so the column is checked against this row's own cells, not
    // against columns().
    const auto& cells = _cells[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int>(cells.size())) {
        throw std::out_of_range("Table " + _key + ": row " + std::to_string(row + 1) + " has " +
                                std::to_string(cells.size()) + " cells; there is no column " +
                                ColumnName(column) + ".");
    }
    return cells[static_cast<size_t>(column)];
}

std::string Table::checkUrl() const {
    return serviceAddress() + WithId(checkUrlTemplate, _webId) + "#gid=" + _gid;
}

std::string Table::loadUrl() const {
    return serviceAddress() + WithId(loadUrlTemplate, _webId) + "&gid=" + _gid;
}

std::string Table::sourceUrl() const {
    if (sourceFolder().empty()) return loadUrl();
    // A file address has no working directory to resolve against, so a relative folder is made
    // absolute first.
    return engine::WebAddress::FromFilePath(std::filesystem::absolute(sourceFolder() / (_key + ".csv")));
}

engine::Routine Table::RequestData() {
    // The flags are cleared before the wait, so a repeated download does not show the last outcome
    // meanwhile. The cells are not cleared: after a failed request they still hold the rows parsed
    // before.
    dataAccepted = false;
    error = false;
    errorText.clear();
    auto request = engine::WebRequest::Get(sourceUrl());
    request->SetTimeout(requestTimeout());
    auto done = co_await request->Send();
    dataAccepted = true;
    if (done->result() == engine::WebRequest::Result::Success) {
        // The new rows replace the old ones before the check, so a refused body stays in the cells
        // and callers must look at error first.
        _cells = CsvParcer::Parce(done->text());
        // A body that is no CSV table fails like a failed download, so no loader fills an asset from it.
        errorText = SheetCheck::Problem(done->text(), _cells);
    } else {
        errorText = done->error();
    }
    if (errorText.empty()) {
        engine::Debug::Log(Internal::Core::Prefix(editorName) + "Success: " + _key);
    } else {
        error = true;
        engine::Debug::LogError("Table error: " + _key + ": " + errorText);
    }
}

void Table::SetServiceAddress(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    settings().serviceAddress = std::move(address);
}

const std::string& Table::serviceAddress() { return settings().serviceAddress; }

void Table::SetSourceFolder(std::filesystem::path folder) { settings().sourceFolder = std::move(folder); }

const std::filesystem::path& Table::sourceFolder() { return settings().sourceFolder; }

void Table::SetRequestTimeout(double seconds) { settings().requestTimeout = seconds; }

double Table::requestTimeout() { return settings().requestTimeout; }

}  // namespace Fenn
