// The game's window: the desktop driver over the engine, opening the boot scene.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Debug.h"
#include "framework/core/Environment.h"
#include "framework/localization/SystemLanguage_LangDefinerService.h"
#include "platform/sdl/LaunchOptions.h"
#include "platform/sdl/SdlDriver.h"
#include "sdk/SdkOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    // --lang ru|en|tr chooses the language over the system's.
    if (!Fenn::SystemLanguage_LangDefinerService::TakeLanguageOption(arguments, error)) {
        std::cerr << "zombie-defense: " << error << "\n" << engine::LaunchOptions::Usage();
        return 2;
    }
    Fenn::Environment::TakeTestVersionOption(arguments, error);  // test panels and developer controls
    // --ads, --ab-sample and --social-init set the outside SDKs' stand-ins.
    if (!sdk::TakeSdkOptions(arguments, error)) {
        std::cerr << "zombie-defense: " << error << "\n" << engine::LaunchOptions::Usage() << sdk::SdkOptionsUsage();
        return 2;
    }
    engine::LaunchOptions options;
    if (!engine::LaunchOptions::Parse(arguments, options, error)) {
        std::cerr << "zombie-defense: " << error << "\n" << engine::LaunchOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << engine::LaunchOptions::Usage() << sdk::SdkOptionsUsage();
        return 0;
    }
    const std::filesystem::path content = content::ContentFolder();
    engine::SdlDriver::Files files{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", content / "recipes/sprites.json"};
    engine::SdlDriver driver(options, files);
    if (!driver.Start()) return 1;

    content::LaunchGame(content::SoundSynth::LoadFile(content / "recipes/sounds.json"));
    return driver.Run();
}
