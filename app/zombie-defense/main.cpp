// The game's window: the desktop driver over the engine, opening the boot scene.
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/common/TakeOptions.h"
#include "app/zd-sim/Replay.h"
#include "app/zd-sim/RunHash.h"
#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/Environment.h"
#include "framework/localization/SystemLanguage_LangDefinerService.h"
#include "game/battle/WavePause.h"
#include "platform/sdl/LaunchOptions.h"
#include "platform/sdl/SdlDriver.h"
#include "sdk/SdkOptions.h"

namespace {

constexpr const char* kRecordUsage =
    "  --record FILE            play a new game on a fresh profile of its own (the usual one is left\n"
    "                           as it is) and write its inputs to FILE, for zd-sim --replay FILE\n";

// Filled by TakeRecordOption. An empty path means no recording, and main branches on that.
std::filesystem::path recordFile;

// Takes "--record FILE" out of the arguments.
bool TakeRecordOption(std::vector<std::string>& arguments, std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--record") continue;
        // An empty FILE counts as missing, because main would read an empty recordFile as no
        // recording at all.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            error = "--record needs a file";
            return false;
        }
        recordFile = arguments[i + 1];
        // Removes the flag and its value together so that LaunchOptions::Parse does not meet them.
        // From {"--record", "a", "--x"} with i = 0, {"--x"} is left.
        arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                        arguments.begin() + static_cast<std::ptrdiff_t>(i + 2));
        return true;
    }
    return true;
}

// The process id keeps recordings that run side by side in separate folders. A folder left by an
// earlier process with the same id is deleted first, so the profile starts empty.
std::filesystem::path FreshProfile() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("zombie-defense-record-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Kept because the takers erase what they recognise from arguments, and TakenArguments needs
    // the list from before and after.
    const std::vector<std::string> given = arguments;
    std::string error;
    // The framework's and the SDK stand-ins' options, taken wherever they stand; one line each.
    const app::TakeOption takers[] = {
        Fenn::SystemLanguage_LangDefinerService::TakeLanguageOption,  // --lang ru|en|tr over the system's
        Fenn::Environment::TakeTestVersionOption,                     // test panels and developer controls
        sdk::TakeSdkOptions,  // --ads, --ab-sample, --social-init, --sdk-open
    };
    const app::TakeOption recordTaker[] = {TakeRecordOption};
    engine::LaunchOptions options;
    bool parsed = app::TakeOptions(takers, arguments, error);
    // Worked out before TakeRecordOption runs, so --record and its file stay out of the options
    // stored in the replay.
    const std::vector<std::string> playOptions = sim::TakenArguments(given, arguments);
    // Each && stops at the first failure, so a later step cannot overwrite the message in error.
    parsed = parsed && app::TakeOptions(recordTaker, arguments, error) &&
             engine::LaunchOptions::Parse(arguments, options, error);
    if (!parsed) {
        std::cerr << "zombie-defense: " << error << "\n"
                  << engine::LaunchOptions::Usage() << kRecordUsage << sdk::SdkOptionsUsage();
        return 2;
    }
    // Comes before CheckScript, so --help answers even when the script options are impossible
    // together; --version is only reached after that check.
    if (options.help) {
        std::cout << engine::LaunchOptions::Usage() << kRecordUsage << sdk::SdkOptionsUsage();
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
    engine::SdlDriver::Files files{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   content / "recipes/sprites.json"};
    engine::SdlDriver driver(options, files);
    driver.keepAwake = WavePause::KeepAwake;
    if (!driver.Start()) return 1;

    // A player's game draws new waves and a new install's sample every time; a scripted run keeps the
    // engine's fixed seed, so the same arguments give the same pictures.
    const bool recording = !recordFile.empty();
    // Lives outside the if block because the onLastFrame lambda holds a reference to it and Write
    // reads it after the run.
    sim::Replay replay;
    std::filesystem::path profile;
    if (recording) {
        // The data folder, the preferences file and the seed are all set before LaunchGame, so the
        // game begins on the empty profile with the recorded seed.
        profile = FreshProfile();
        engine::SetUserDataFolder(profile);
        engine::PlayerPrefs::UseFile(profile / "prefs.sqlite3");
        // The seed goes into the replay as well as the engine; without it a playback could not
        // draw the same random numbers. A scripted recording keeps the engine's default seed.
        replay.seed = options.scripted() ? engine::Random::kDefaultSeed : std::random_device{}();
        engine::Random::InitState(replay.seed);
        replay.width = engine::Screen::width();
        replay.height = engine::Screen::height();
        replay.options = sim::RecordedOptions(playOptions);
        driver.recorder = sim::RecordInto(replay);
        // The frame count and hash are taken in the driver's last-frame callback, not after Run()
        // returns, and are saved by Write below.
        driver.onLastFrame = [&] {
            replay.frames = driver.framesRun();
            replay.hash = sim::RunHash();
        };
    } else if (!options.scripted()) {
        engine::Random::InitState(std::random_device{}());
    }
    content::LaunchGame(content::SoundSynth::LoadFile(content / "recipes/sounds.json"));
    int exitCode = driver.Run();
    if (recording) {
        // A failed write turns the exit code into 1 even if the game itself ended well, and the
        // cleanup below still runs.
        if (!replay.Write(recordFile, error)) {
            std::cerr << "zombie-defense: " << error << "\n";
            exitCode = 1;
        } else {
            std::cout << "zombie-defense: recorded " << replay.frames << " frames to " << recordFile.string()
                      << "\n";
        }
        // The store is closed before the folder that holds its prefs.sqlite3 is deleted.
        engine::PlayerPrefs::Close();
        std::error_code ignored;
        // The overload with an error_code does not throw, so a folder that cannot be deleted
        // leaves the exit code as it is.
        std::filesystem::remove_all(profile, ignored);
    }
    return exitCode;
}
