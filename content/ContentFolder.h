#pragma once

#include <filesystem>

namespace content {

// Where the game's content (data assets, recipes) is: $ZD_CONTENT_DIR when set, else this source
// tree's content folder, else "content" under the working folder.
std::filesystem::path ContentFolder();

}  // namespace content
