// The game's window: the desktop driver over the engine, opening the boot scene.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/common/TakeOptions.h"
#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "framework/core/Environment.h"
#include "framework/localization/SystemLanguage_LangDefinerService.h"
#include "platform/sdl/LaunchOptions.h"
#include "platform/sdl/SdlDriver.h"
#include "sdk/SdkOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    // The framework's and the SDK stand-ins' options, taken wherever they stand; one line each.
    const app::TakeOption takers[] = {
        Fenn::SystemLanguage_LangDefinerService::TakeLanguageOption,  // --lang ru|en|tr over the system's
        Fenn::Environment::TakeTestVersionOption,                      // test panels and developer controls
        sdk::TakeSdkOptions,  // --ads, --ab-sample, --social-init, --sdk-open
    };
    engine::LaunchOptions options;
    if (!app::TakeOptions(takers, arguments, error) || !engine::LaunchOptions::Parse(arguments, options, error)) {
        std::cerr << "zombie-defense: " << error << "\n" << engine::LaunchOptions::Usage() << sdk::SdkOptionsUsage();
        return 2;
    }
    if (options.help) {
        std::cout << engine::LaunchOptions::Usage() << sdk::SdkOptionsUsage();
        return 0;
    }
    // Well formed but impossible: one line says which, the usage would not help.
    if (!options.CheckScript(error)) {
        std::cerr << "zombie-defense: " << error << "\n";
        return 2;
    }
    if (options.version) {
        std::cout << "zombie-defense " << engine::Application::version() << "\n";
        return 0;
    }
    engine::Debug::Log(engine::Application::productName() + " " + engine::Application::version());
    const std::filesystem::path content = content::ContentFolder();
    engine::SdlDriver::Files files{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", content / "recipes/sprites.json"};
    engine::SdlDriver driver(options, files);
    if (!driver.Start()) return 1;

    // A player's game draws new waves and a new install's sample every time; a scripted run keeps the
    // engine's fixed seed, so the same arguments give the same pictures.
    if (!options.scripted()) engine::Random::InitState(std::random_device{}());
    content::LaunchGame(content::SoundSynth::LoadFile(content / "recipes/sounds.json"));
    return driver.Run();
}
