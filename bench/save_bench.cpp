// The cost of a save commit in the real boot's save store, as the autosave makes one every second:
// building the record, and building it and writing it durably to the SQLite preference file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "framework/persistence/SavesData.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

// Boots the game headless over a preference file in a folder of its own; removed at the end.
class BootedGame {
public:
    BootedGame()
        : folder_(std::filesystem::temp_directory_path() / ("zd-bench-save-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::Engine::ResetProcessState();
        engine::SetUserDataFolder(folder_);
        engine::PlayerPrefs::UseFile(folder_ / "prefs.sqlite3");
        content::LaunchGame({});
        booted_ = driver_.RunUntil([] { return Fenn::Saves::Initialized(); }, 300);
    }
    ~BootedGame() {
        engine::Application::RaiseQuit();
        engine::PlayerPrefs::Close();
        engine::Engine::ResetProcessState();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    bool booted() const { return booted_; }

private:
    std::filesystem::path folder_;
    engine::HeadlessDriver driver_;
    bool booted_ = false;
};

void SaveRecordBuild(benchmark::State& state) {
    BootedGame game;
    if (!game.booted()) return state.SkipWithError("the boot did not reach the save store");
    int money = 0;
    for (auto _ : state) {
        Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(++money);
        benchmark::DoNotOptimize(Fenn::SavesData::Get());
    }
}
BENCHMARK(SaveRecordBuild)->Unit(benchmark::kMicrosecond);

void SaveCommit(benchmark::State& state) {
    BootedGame game;
    if (!game.booted()) return state.SkipWithError("the boot did not reach the save store");
    int money = 0;
    bool allWritten = true;
    for (auto _ : state) {
        Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(++money);
        Fenn::Saves::Commit([&](bool success) { allWritten = allWritten && success; });
    }
    if (!allWritten) state.SkipWithError("a commit was not written");
}
BENCHMARK(SaveCommit)->Unit(benchmark::kMicrosecond);

}  // namespace
