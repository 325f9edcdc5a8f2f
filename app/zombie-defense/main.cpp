// The game's window: the desktop driver over the engine, opening the boot scene.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "platform/sdl/LaunchOptions.h"
#include "platform/sdl/SdlDriver.h"

#ifndef ZD_SOURCE_DIR
#define ZD_SOURCE_DIR "."
#endif

namespace {

// The content folder: ZD_CONTENT_DIR when set, else the source tree's, else beside the working folder.
std::filesystem::path ContentFolder() {
    if (const char* folder = std::getenv("ZD_CONTENT_DIR")) return folder;
    const std::filesystem::path source = std::filesystem::path(ZD_SOURCE_DIR) / "content";
    std::error_code error;
    if (std::filesystem::is_directory(source, error)) return source;
    return "content";
}

}  // namespace

int main(int argc, char** argv) {
    engine::LaunchOptions options;
    std::string error;
    if (!engine::LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "zombie-defense: " << error << "\n" << engine::LaunchOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << engine::LaunchOptions::Usage();
        return 0;
    }
    const std::filesystem::path content = ContentFolder();
    engine::SdlDriver::Files files{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", content / "recipes/sprites.json",
                                   content / "recipes/sounds.json"};
    engine::SdlDriver driver(options, files);
    if (!driver.Start()) return 1;

    content::RegisterScenes(content::SoundClips(driver.sounds().begin(), driver.sounds().end()));
    engine::SceneManager::LoadScene(content::kBootScene);
    return driver.Run();
}
