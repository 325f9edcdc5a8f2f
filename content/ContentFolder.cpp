/*
 * Works the folder out afresh on each call; only the source-tree candidate is checked for
 * existence, and an environment variable set to nothing counts as unset.
 */
#include "content/ContentFolder.h"

#include <cstdlib>
#include <system_error>

#ifndef ZD_SOURCE_DIR
#define ZD_SOURCE_DIR "."
#endif

namespace content {

std::filesystem::path ContentFolder() {
    if (const char* folder = std::getenv("ZD_CONTENT_DIR"); folder && *folder) return folder;
    const std::filesystem::path source = std::filesystem::path(ZD_SOURCE_DIR) / "content";
    std::error_code error;
    if (std::filesystem::is_directory(source, error)) return source;
    return "content";
}

}  // namespace content
