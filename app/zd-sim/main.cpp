// The headless simulator: boots the real scenes without a window and runs them frame by frame, by a
// frame count, with the bot playing, or by a recorded replay.
#include <sys/resource.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <chrono>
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
#include "app/zd-sim/Replay.h"
#include "app/zd-sim/ReplayPlayer.h"
#include "app/zd-sim/RunHash.h"
#include "engine/audio/SilentAudioDevice.h"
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
#include "framework/core/Environment.h"
#include "framework/core/Startup.h"
#include "framework/localization/SystemLanguage_LangDefinerService.h"
#include "game/battle/SpeedControl.h"
#include "platform/headless/HeadlessDriver.h"
#include "sdk/SdkOptions.h"

namespace {

// An empty path means that the option was not given. When a replay is played, its file replaces
// seed and speed after the command line has been read.
struct Options {
    int frames = 600;
    uint32_t seed = 1;
    int speed = 0;                         // 0: as the profile saved it
    std::filesystem::path profile;         // empty: a temporary folder, removed at the end
    std::filesystem::path record;          // write the run's inputs there
    std::filesystem::path replay;          // play that file's inputs instead of the bot or a frame count
    std::vector<std::string> playOptions;  // the options that change play, as given
    bool quiet = false;
};

constexpr const char* kUsage =
    "usage: zd-sim [--frames N] [--seed N] [--profile DIR] [--speed 1|2] [--lang ru|en|tr] [--quiet]\n"
    "              [--bot [--days N] [--runs N] [--careers N] [--report FILE]] [--record FILE | --replay "
    "FILE]\n"
    "  --frames N     frames of 1/60 s to run (default 600)\n"
    "  --seed N       seed of the random stream (default 1)\n"
    "  --profile DIR  keep the player's data (preferences, saves) in DIR; default: a temporary folder\n"
    "  --speed 1|2    the battle's game speed, as the battle screen's x1 / x2 button sets it (saved)\n"
    "  --record FILE  write the seed, the options that change play and every input with its frame to\n"
    "                 FILE (a fresh profile only); with --bot or by frame count\n"
    "  --replay FILE  play FILE's recorded run on a fresh profile and check that it ends with the\n"
    "                 recorded run hash (exit code 1 when it does not)\n"
    "  --lang ru|en|tr  the game's language (default: the system's)\n"
    "  --quiet        only the summary line, not the game's log\n"
    "  --help         this text\n"
    "  --version      print the version and exit\n"
    "  --test-version the test panels, test backends and developer controls\n";

// One line on the standard error and exit code 2, for anything wrong on the command line.
bool Refuse(const std::string& why) {
    // Returns false so that a check can print its reason and fail in one return statement.
    std::fprintf(stderr, "zd-sim: %s (see zd-sim --help)\n", why.c_str());
    return false;
}

// The whole text has to be the number: "600" gives 600, while "600x", "+5", " 5" and an empty text
// give nothing, and so does a number too large for T.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The options that change play: the language, the test version and the SDK stand-ins' options.
bool TakePlayOptions(std::vector<std::string>& arguments, std::string& error) {
    const app::TakeOption takers[] = {
        Fenn::SystemLanguage_LangDefinerService::TakeLanguageOption,  // --lang ru|en|tr over the system's
        Fenn::Environment::TakeTestVersionOption,                     // test panels and developer controls
        sdk::TakeSdkOptions,  // --ads, --ab-sample, --social-init, --sdk-open
    };
    // What the takers do not know stays in arguments: ParseArguments goes on with the rest, while
    // main refuses a replay file that leaves anything over.
    return app::TakeOptions(takers, arguments, error);
}

// The last branch takes any name not tested above it as --seed. A new option with a value
// therefore needs a branch of its own here as well as its name in ParseArguments.
bool ParseValue(std::string_view name, std::string_view text, Options& options) {
    auto bad = [&](const char* wants) {
        return Refuse(std::string(name) + " " + wants + ", not '" + std::string(text) + "'");
    };
    if (name == "--profile") {
        options.profile = std::string(text);
    } else if (name == "--record") {
        options.record = std::string(text);
    } else if (name == "--replay") {
        options.replay = std::string(text);
    } else if (name == "--frames") {
        const auto frames = ParseNumber<int>(text);
        if (!frames || *frames < 1)
            return Refuse("--frames wants a whole number of frames, at least 1; got '" + std::string(text) +
                          "'");
        options.frames = *frames;
    } else if (name == "--speed") {
        const auto speed = ParseNumber<int>(text);
        if (!speed || (*speed != 1 && *speed != 2)) return bad("takes 1 or 2");
        options.speed = *speed;
    } else {
        // For an unsigned type from_chars takes no minus sign, so "-1" is refused and does not
        // wrap round to 4294967295.
        const auto seed = ParseNumber<uint32_t>(text);
        if (!seed) return bad("takes a whole number from 0 to 4294967295");
        options.seed = *seed;
    }
    return true;
}

// Options that cannot go together, or a recording that could not be replayed.
bool CheckCombination(const Options& options) {
    // These settings are filled by the bot's option taker, so this check has to run after it.
    const sim::Bot::Settings& bot = sim::Bot::settings();
    if (!options.replay.empty() && !options.record.empty())
        return Refuse("--record and --replay do not go together");
    if (!options.replay.empty() && bot.enabled)
        return Refuse("--replay plays the recorded inputs, not --bot");
    if (!options.replay.empty() && (options.speed != 0 || !options.playOptions.empty()))
        return Refuse("--replay takes the speed and the options that change play from the file");
    if (!options.record.empty() && bot.careers > 1)
        return Refuse("--record keeps one run, not --careers above 1");
    std::error_code error;
    // A folder that is missing or empty counts as fresh. The error_code overloads do not throw on
    // a folder that cannot be read; is_empty then gives false, so an existing folder of that kind
    // counts as used.
    const bool used = !options.profile.empty() && std::filesystem::exists(options.profile, error) &&
                      !std::filesystem::is_empty(options.profile, error);
    if (used && (!options.record.empty() || !options.replay.empty()))
        return Refuse((options.record.empty() ? "--replay" : "--record") +
                      std::string(" needs a fresh profile; ") + options.profile.string() +
                      " already holds one");
    return true;
}

// Fills options from the arguments; on a bad argument prints why, on one line, and returns false.
bool ParseArguments(std::vector<std::string>& arguments, Options& options) {
    std::string error;
    // TakenArguments compares this copy with what the takers left to find the options that change
    // play. It has to do so before the bot's options are taken out too, or they would be recorded
    // among them.
    const std::vector<std::string> given = arguments;
    if (!TakePlayOptions(arguments, error)) return Refuse(error);
    options.playOptions = sim::TakenArguments(given, arguments);
    const app::TakeOption botTaker[] = {
        sim::Bot::TakeBotOptions};  // --bot, --days, --runs, --careers, --report
    if (!app::TakeOptions(botTaker, arguments, error)) return Refuse(error);
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(sdk::SdkOptionsUsage(), stdout);
            std::fputs(sim::Bot::Usage(), stdout);
            // Help and version leave at once with code 0, before a profile folder is made or the
            // combination of options is checked.
            std::exit(0);
        } else if (arg == "--version") {
            std::printf("zd-sim %s\n", engine::Application::version().c_str());
            std::exit(0);
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--frames" || arg == "--seed" || arg == "--profile" || arg == "--speed" ||
                   arg == "--record" || arg == "--replay") {
            if (i + 1 >= arguments.size()) return Refuse(std::string(arg) + " needs a value");
            // Stepping i keeps the value from being read as an option in the next round. The next
            // argument is taken whatever it looks like: "--profile --quiet" names a folder
            // "--quiet".
            if (!ParseValue(arg, arguments[++i], options)) return false;
        } else {
            return Refuse("unknown argument '" + std::string(arg) + "'");
        }
    }
    // Checked after the loop, so the order in which the options were given makes no difference.
    return CheckCombination(options);
}

// The process id in the name keeps simulators running side by side apart. Ids are used again in
// time, so a folder left under the same name is cleared first and the profile starts empty.
std::filesystem::path MakeTemporaryProfile() {
    const auto folder = std::filesystem::temp_directory_path() / ("zd-sim-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

// Exit code 2 stands for a refused command line or replay content, 1 for a replay file that cannot
// be read or a run that failed one of the checks at the end, 0 for a run that passed them all.
int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!ParseArguments(arguments, options)) return 2;

    sim::Replay replay;
    const bool replaying = !options.replay.empty();
    if (replaying) {
        std::string error;
        const auto read = sim::Replay::Read(options.replay, replay, error);
        if (read != sim::Replay::ReadResult::Read) {
            std::fprintf(stderr, "zd-sim: %s\n", error.c_str());
            return read == sim::Replay::ReadResult::Unreadable ? 1 : 2;
        }
        // Works on a copy, since the takers remove what they accept. Taking the options also puts
        // them in force, just as if they had come from the command line, so this has to happen
        // before the game is launched.
        std::vector<std::string> recorded = replay.options;
        if (!TakePlayOptions(recorded, error) || !recorded.empty()) {
            std::fprintf(
                stderr, "zd-sim: the replay %s is not valid: its options: %s\n", options.replay.c_str(),
                error.empty() ? ("unknown option '" + recorded.front() + "'").c_str() : error.c_str());
            return 2;
        }
        // From here on a replay takes the same path as any other run; a --seed given next to
        // --replay is replaced.
        options.seed = replay.seed;
        options.speed = replay.speed;
    }
    // A result of 0 or more is this process's exit code, a negative one lets the run go on. It
    // comes before the temporary folder is made, because that folder is named after the process
    // that reaches the line below.
    if (const int careers = sim::ForkCareers(options.seed, options.profile); careers >= 0) return careers;

    const bool temporary = options.profile.empty();
    const std::filesystem::path profile = temporary ? MakeTemporaryProfile() : options.profile;

    int errors = 0;
    // Errors are counted with --quiet as well, so it hides the log but leaves the exit code as it
    // is. The sink refers to locals of main and has to be removed before they go.
    const int sink = engine::Debug::AddSink([&](engine::LogType type, std::string_view text) {
        if (type == engine::LogType::Error) ++errors;
        if (!options.quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });

    engine::Debug::Log(engine::Application::productName() + " " + engine::Application::version());
    // The seed, the data folder and the preferences file have to be in place before LaunchGame, so
    // that the game starts from them.
    engine::Random::InitState(options.seed);
    engine::SetUserDataFolder(profile);
    engine::PlayerPrefs::UseFile(profile / "prefs.sqlite3");
    // Has to follow the profile's set-up above, so that the speed lands in this run's profile.
    // With 0 the profile's own speed stands.
    if (options.speed != 0) SpeedControl::SaveSpeed(options.speed);

    engine::HeadlessDriver driver;
    engine::AudioDevice::Install(std::make_unique<engine::SilentAudioDevice>());
    // Recorded inputs are positions on the screen, so the replay needs the recording's size before
    // the game starts.
    if (replaying) driver.SetScreenSize(replay.width, replay.height);
    const bool recording = !options.record.empty();
    if (recording) {
        replay.seed = options.seed;
        // A recording run never calls SetScreenSize, so these two numbers must agree with the size
        // the driver starts with.
        replay.width = 540;
        replay.height = 960;
        // Recording needs a fresh profile, which holds no saved speed, so 0 is written as 1; a
        // given 1 or 2 is written as it is.
        replay.speed = options.speed == 0 ? 1 : options.speed;
        replay.options = sim::RecordedOptions(options.playOptions);
        // Set before the launch, so that inputs are recorded from the first frame. The replay is
        // declared before the driver and so outlives it.
        driver.recorder = sim::RecordInto(replay);
    }
    const auto started = std::chrono::steady_clock::now();
    content::LaunchGame(content::SoundSynth::LoadFile(content::ContentFolder() / "recipes/sounds.json"));

    // With --bot the simulator's player plays the days instead; --frames then caps its run.
    std::unique_ptr<sim::Bot> bot;
    // A run by frame count reports this number as it stands; a replay and the bot put their own
    // count in its place.
    long long frames = options.frames;
    if (replaying) {
        sim::PlayReplay(replay, driver);
        frames = driver.framesRun();
    } else if (sim::Bot::settings().enabled) {
        bot = std::make_unique<sim::Bot>(driver);
        frames = bot->Play(sim::Bot::settings().days, sim::Bot::FrameCap(options.frames));
    } else {
        driver.Frames(options.frames);
    }
    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The summary's figures and the hash are taken while the game is still up, before the quit and
    // the reset below change its state.
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    const bool booted = Fenn::Startup::loaded();
    const double gameTime = engine::Time::timeAsDouble();
    const uint64_t hash = sim::RunHash();
    std::string reportError;
    // Without a bot there is no report to write, and that counts as success.
    const bool reported = !bot || bot->Finish(options.seed, hash, reportError);
    bool recorded = true;
    if (recording) {
        replay.frames = driver.framesRun();
        replay.hash = hash;
        recorded = replay.Write(options.record, reportError);
    }

    // The order matters: the quit lets the autosave write, then the record's size is read while
    // the preferences are still open, and Close tells whether they were written. The sink goes
    // after that, so errors logged while saving still count.
    engine::Application::RaiseQuit();  // the autosave commits on quit
    const size_t record = engine::PlayerPrefs::GetString("data").size();
    const bool saved = engine::PlayerPrefs::Close();
    engine::Debug::RemoveSink(sink);
    engine::Engine::ResetProcessState();
    // Only a folder made by this run is removed, and only once the preferences file is closed. A
    // failure to remove it does not change the exit code.
    if (temporary) {
        std::error_code ignored;
        std::filesystem::remove_all(profile, ignored);
    }

    std::printf(
        "zd-sim: %lld frames, %.2f s of game time, scene \"%s\", booted %s, save record %zu bytes%s, %d "
        "errors, "
        "run hash %016llx\n",
        frames, gameTime, scene.c_str(), booted ? "yes" : "no", record, saved ? "" : " (not written)", errors,
        static_cast<unsigned long long>(hash));
    // The speed and the peak memory go to the standard error: the summary stays the same run after run.
    rusage usage{};
    // Linux gives ru_maxrss in kilobytes, so 204800 is shown as 200 MB.
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "zd-sim: %.2f s of game time in %.2f s of real time (%.0f times real time), peak resident %ld MB\n",
                 gameTime, realSeconds, realSeconds > 0.0 ? gameTime / realSeconds : 0.0, usage.ru_maxrss / 1024);
    if (!reported || !recorded) std::fprintf(stderr, "zd-sim: %s\n", reportError.c_str());
    bool matches = true;
    if (replaying) {
        // Compared for a replay alone; in other runs matches stays true and has no say in the exit
        // code.
        matches = hash == replay.hash;
        if (matches) {
            std::printf("zd-sim: the replay ended with its recorded run hash\n");
        } else {
            std::fprintf(stderr,
                         "zd-sim: the replay ended with run hash %016llx, the recording with %016llx\n",
                         static_cast<unsigned long long>(hash), static_cast<unsigned long long>(replay.hash));
        }
    }
    // A save that was not written is shown in the summary, but saved is not among these
    // conditions.
    return errors == 0 && booted && reported && recorded && matches ? 0 : 1;
}
