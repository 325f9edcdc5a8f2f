/*
 * Reads data assets from JSON files and writes them back as a group. Loading parses the whole file
 * and hands the document to the asset, logging any failure. Writing has two phases: every asset is
 * first flushed to a temporary file, then the temporary files are renamed over the targets. A
 * failure in the first phase leaves the targets untouched; a failed rename stops the second with
 * the earlier targets already replaced.
 */
#include "framework/tables/DataAssets.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"

namespace Fenn {

namespace {

std::filesystem::path& currentFolder() {
    // A local static is built on first use, so code running during static initialization can
    // already ask for the folder.
    static std::filesystem::path folder = DataAssets::defaultFolder;
    return folder;
}

[[maybe_unused]] const bool registered =
    engine::ProcessState::Register([] { currentFolder() = DataAssets::defaultFolder; });

struct PendingFile {
    std::filesystem::path temporary;
    std::filesystem::path target;
};

// Written and flushed to the disk, so a rename never exposes a half-written file.
bool WriteDurably(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create " + path.string();
        return false;
    }
    // The order matters: fflush hands the stdio buffer to the system and fsync sends the system's
    // copy to the disk, so fsync alone would miss bytes still in the buffer.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                         std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // Closed even when writing failed, so the handle is not leaked; a failing close counts as a
    // failed write too.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) error = "cannot write " + path.string();
    return written && closed;
}

void RemoveAll(const std::vector<PendingFile>& files) {
    // Errors are ignored here so that cleaning up does not replace the error that led to it.
    std::error_code ignored;
    for (const auto& file : files) std::filesystem::remove(file.temporary, ignored);
}

}  // namespace

void DataAssets::SetFolder(std::filesystem::path folder) { currentFolder() = std::move(folder); }

const std::filesystem::path& DataAssets::folder() { return currentFolder(); }

std::filesystem::path DataAssets::PathOf(const DataAsset& asset, const std::filesystem::path& folder) {
    return folder / (asset.name() + ".json");
}

bool DataAssets::Load(DataAsset& asset, const std::filesystem::path& folder) {
    const std::filesystem::path path = PathOf(asset, folder);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("Data asset " + asset.name() + ": cannot read " + path.string() +
                                "; it keeps its built-in data.");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off: malformed text yields a discarded value, which is
    // tested before the asset sees it.
    const DataAsset::Json json = DataAsset::Json::parse(text.str(), nullptr, false);
    std::string error = json.is_discarded() ? "it is not valid JSON" : "";
    if (error.empty() && asset.FromJson(json, error)) return true;
    engine::Debug::LogError("Data asset " + asset.name() + ": " + path.string() +
                            " was not loaded: " + error + ".");
    return false;
}

std::optional<std::string> DataAssets::ToText(const DataAsset& asset, std::string& error) {
    try {
        return asset.ToJson().dump(4) + "\n";
    } catch (const nlohmann::json::exception& e) {
        error = "asset " + asset.name() + " holds text that is not UTF-8 (" + e.what() + ")";
        return std::nullopt;
    }
}

bool DataAssets::WriteAll(const std::vector<const DataAsset*>& assets, const std::filesystem::path& folder,
                          std::string& error) {
    // A new output folder (a mirror of the assets, say) is made rather than refused.
    std::error_code madeFolder;
    // A folder that already exists is no error for this call.
    std::filesystem::create_directories(folder, madeFolder);
    if (madeFolder) {
        error = "cannot create the folder " + folder.string() + ": " + madeFolder.message();
        return false;
    }
    std::vector<PendingFile> pending;
    for (const DataAsset* asset : assets) {
        if (!asset) continue;
        const auto text = ToText(*asset, error);
        const std::filesystem::path target = PathOf(*asset, folder);
        // The file lies beside its target so that the rename stays within one folder, and the
        // process id keeps two processes from sharing it. In process 42 an asset named levels gets
        // levels.json.tmp-42.
        PendingFile file{target.string() + ".tmp-" + std::to_string(::getpid()), target};
        if (!text || !WriteDurably(file.temporary, *text, error)) {
            std::error_code ignored;
            // This file is not in pending yet, so it is removed by itself; it may be half written
            // or not exist at all.
            std::filesystem::remove(file.temporary, ignored);
            RemoveAll(pending);
            return false;
        }
        pending.push_back(std::move(file));
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        std::error_code failed;
        std::filesystem::rename(pending[i].temporary, pending[i].target, failed);
        if (failed) {
            // Renames within one folder do not fail in practice; say exactly what is left if one does.
            error = "cannot replace " + pending[i].target.string() + " (" + failed.message() + "); " +
                    std::to_string(i) + " of " + std::to_string(pending.size()) + " files were replaced";
            // Files before i have already been renamed, so only those from i on still have a
            // temporary file. With three files and a failure at i = 1, one was replaced and two
            // temporary files are removed.
            RemoveAll({pending.begin() + static_cast<std::ptrdiff_t>(i), pending.end()});
            return false;
        }
    }
    return true;
}

}  // namespace Fenn
