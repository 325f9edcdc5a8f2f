/*
 * Works the folder out afresh on each call, so a changed override or environment variable takes
 * effect at the next call.
 */
#include "engine/prefs/DataFolder.h"

#include <cstdlib>
#include <string>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

const char* const kAppFolder = "zombie-defense";

// A function-local static is built on first use, so a call made during another file's static
// initialization still finds a constructed path.
std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

const bool registered = ProcessState::Register([] { Override().clear(); });

// A set but empty variable is treated as unset, like the shells and XDG do.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path UserDataFolder() {
    if (!Override().empty()) return Override();
    if (const char* dir = Variable("ZD_DATA_DIR")) return dir;
    if (const char* xdg = Variable("XDG_DATA_HOME")) {
        const std::filesystem::path base(xdg);
        // A relative value such as "data" is skipped, and the search goes on to HOME.
        if (base.is_absolute()) return base / kAppFolder;
    }
    if (const char* home = Variable("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    return kAppFolder;
}

void SetUserDataFolder(const std::filesystem::path& folder) { Override() = folder; }

}  // namespace engine
