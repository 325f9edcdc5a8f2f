// The headless simulator: boots the real scenes without a window and runs them frame by frame.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/common/TakeOptions.h"
#include "app/zd-sim/Bot.h"
#include "app/zd-sim/RunHash.h"
#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/Startup.h"
#include "framework/core/Environment.h"
#include "framework/localization/SystemLanguage_LangDefinerService.h"
#include "platform/headless/HeadlessDriver.h"
#include "sdk/SdkOptions.h"

namespace {

struct Options {
    int frames = 600;
    uint32_t seed = 1;
    std::filesystem::path profile;  // empty: a temporary folder, removed at the end
    bool quiet = false;
};

constexpr const char* kUsage =
    "usage: zd-sim [--frames N] [--seed N] [--profile DIR] [--lang ru|en|tr] [--quiet]\n"
    "  --frames N     frames of 1/60 s to run (default 600)\n"
    "  --seed N       seed of the random stream (default 1)\n"
    "  --profile DIR  keep the player's data (preferences, saves) in DIR; default: a temporary folder\n"
    "  --lang ru|en|tr  the game's language (default: the system's)\n"
    "  --quiet        only the summary line, not the game's log\n"
    "  --version      print the version and exit\n"
    "  --test-version the test panels, test backends and developer controls\n";

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Fills options from the arguments; on a bad argument prints why and returns false.
bool ParseArguments(std::vector<std::string>& arguments, Options& options) {
    std::string error;
    // The framework's and the SDK stand-ins' options, taken wherever they stand; one line each.
    const app::TakeOption takers[] = {
        Fenn::SystemLanguage_LangDefinerService::TakeLanguageOption,  // --lang ru|en|tr over the system's
        Fenn::Environment::TakeTestVersionOption,                      // test panels and developer controls
        sdk::TakeSdkOptions,  // --ads, --ab-sample, --social-init, --sdk-open
        sim::Bot::TakeBotOptions,  // --bot, --days, --runs, --careers, --report
    };
    if (!app::TakeOptions(takers, arguments, error)) {
        std::fprintf(stderr, "zd-sim: %s\n%s%s", error.c_str(), kUsage, sdk::SdkOptionsUsage());
        return false;
    }
    const int argc = static_cast<int>(arguments.size()) + 1;
    std::vector<char*> argvStore{nullptr};
    for (std::string& argument : arguments) argvStore.push_back(argument.data());
    char** argv = argvStore.data();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(sdk::SdkOptionsUsage(), stdout);
            std::fputs(sim::Bot::Usage(), stdout);
            std::exit(0);
        } else if (arg == "--version") {
            std::printf("zd-sim %s\n", engine::Application::version().c_str());
            std::exit(0);
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--frames" || arg == "--seed" || arg == "--profile") {
            const auto text = value();
            if (!text) {
                std::fprintf(stderr, "zd-sim: %s needs a value\n%s", argv[i], kUsage);
                return false;
            }
            if (arg == "--profile") {
                options.profile = std::string(*text);
            } else if (arg == "--frames") {
                const auto frames = ParseNumber<int>(*text);
                if (!frames || *frames < 1) {
                    std::fprintf(stderr, "zd-sim: --frames wants a whole number of frames, at least 1; got '%.*s'\n",
                                 static_cast<int>(text->size()), text->data());
                    return false;
                }
                options.frames = *frames;
            } else {
                const auto seed = ParseNumber<uint32_t>(*text);
                if (!seed) {
                    std::fprintf(stderr, "zd-sim: --seed takes a whole number, not '%.*s'\n",
                                 static_cast<int>(text->size()), text->data());
                    return false;
                }
                options.seed = *seed;
            }
        } else {
            std::fprintf(stderr, "zd-sim: unknown argument '%s'\n%s", argv[i], kUsage);
            return false;
        }
    }
    return true;
}

std::filesystem::path MakeTemporaryProfile() {
    const auto folder = std::filesystem::temp_directory_path() / ("zd-sim-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!ParseArguments(arguments, options)) return 2;
    if (const int careers = sim::ForkCareers(options.seed, options.profile); careers >= 0) return careers;

    const bool temporary = options.profile.empty();
    const std::filesystem::path profile = temporary ? MakeTemporaryProfile() : options.profile;

    int errors = 0;
    const int sink = engine::Debug::AddSink([&](engine::LogType type, std::string_view text) {
        if (type == engine::LogType::Error) ++errors;
        if (!options.quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });

    engine::Debug::Log(engine::Application::productName() + " " + engine::Application::version());
    engine::Random::InitState(options.seed);
    engine::SetUserDataFolder(profile);
    engine::PlayerPrefs::UseFile(profile / "prefs.sqlite3");
    content::LaunchGame(content::SoundSynth::LoadFile(content::ContentFolder() / "recipes/sounds.json"));

    engine::HeadlessDriver driver;
    // With --bot the simulator's player plays the days instead; --frames then caps its run.
    std::unique_ptr<sim::Bot> bot;
    int frames = options.frames;
    if (sim::Bot::settings().enabled) {
        bot = std::make_unique<sim::Bot>(driver);
        frames = bot->Play(sim::Bot::settings().days, sim::Bot::FrameCap(options.frames));
    } else {
        driver.Frames(options.frames);
    }
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    const bool booted = Fenn::Startup::loaded();
    const double gameTime = engine::Time::timeAsDouble();
    const uint64_t hash = sim::RunHash();
    std::string reportError;
    const bool reported = !bot || bot->Finish(options.seed, hash, reportError);

    engine::Application::RaiseQuit();  // the autosave commits on quit
    const size_t record = engine::PlayerPrefs::GetString("data").size();
    const bool saved = engine::PlayerPrefs::Close();
    engine::Debug::RemoveSink(sink);
    engine::Engine::ResetProcessState();
    if (temporary) {
        std::error_code ignored;
        std::filesystem::remove_all(profile, ignored);
    }

    std::printf(
        "zd-sim: %d frames, %.2f s of game time, scene \"%s\", booted %s, save record %zu bytes%s, %d errors, "
        "run hash %016llx\n",
        frames, gameTime, scene.c_str(), booted ? "yes" : "no", record, saved ? "" : " (not written)", errors,
        static_cast<unsigned long long>(hash));
    if (!reported) std::fprintf(stderr, "zd-sim: %s\n", reportError.c_str());
    return errors == 0 && booted && reported ? 0 : 1;
}
