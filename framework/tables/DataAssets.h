#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/tables/DataAsset.h"

namespace Fenn {

// The data assets' files: one NAME.json per asset in a folder (content/data in the repository), UTF-8,
// indented, keys in the asset's order. The game reads them at boot; the table tool writes them.
class DataAssets {
public:
    static constexpr const char* defaultFolder = "content/data";

    // Where the game reads its assets; a process-state reset goes back to the default.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();

    static std::filesystem::path PathOf(const DataAsset& asset, const std::filesystem::path& folder);

    // Fills the asset from its file in the folder. A missing, unreadable or malformed file logs an error
    // naming the file and leaves the asset as it was.
    static bool Load(DataAsset& asset, const std::filesystem::path& folder);
    static bool Load(DataAsset& asset) { return Load(asset, folder()); }

    // The file's text; nullopt with a message when the asset holds text that is not UTF-8.
    static std::optional<std::string> ToText(const DataAsset& asset, std::string& error);

    // Writes every asset, all or none: each to a temporary file beside its target first, and only when
    // all of them are written are they renamed over the targets. On failure the folder keeps its old
    // files, the temporary ones are removed, and error says what went wrong.
    static bool WriteAll(const std::vector<const DataAsset*>& assets, const std::filesystem::path& folder,
                         std::string& error);
};

}  // namespace Fenn
