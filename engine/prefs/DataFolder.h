#pragma once

#include <filesystem>

namespace engine {

// Where this device keeps the player's files (preferences, logs). In order:
//   the process-wide override set by SetUserDataFolder;
//   $ZD_DATA_DIR (tests and the simulator point it at a scratch folder);
//   $XDG_DATA_HOME/zombie-defense (only when it is an absolute path, as XDG asks);
//   $HOME/.local/share/zombie-defense;
//   zombie-defense under the working folder, when not even HOME is set.
// Empty variables count as unset. Creates nothing: whoever writes there makes the folder.
std::filesystem::path UserDataFolder();

// Overrides the folder for this process; an empty path removes the override. Reset by ProcessState.
void SetUserDataFolder(const std::filesystem::path& folder);

}  // namespace engine
