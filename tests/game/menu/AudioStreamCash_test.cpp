/*
 * Tests a cache that collects the sound files of a folder, loads them through requests finished on
 * worker threads and hands out clips by name. The order matters: LoadCashNames gathers the names,
 * LoadAllClips starts the loads, and frames must then run until the cache reports itself
 * initialized. Most tests make these calls directly, because Initialize completes here without
 * loading. Each sound file is written into a scratch folder before its name is collected.
 */
#include "game/menu/AudioStreamCash.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "game/menu/WavFile.h"
#include "tests/common/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// A streaming-assets folder of small sound files written by the test.
class AudioStreamCashes : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = scratchFolder() / "StreamingAssets";
        fs::create_directories(folder);
        cash = engine::GameObject::Create("AudioStreamCash")->AddComponent<AudioStreamCash>();
        // Points the cache at the test's folder; this has to happen before the names are
        // collected.
        cash->_streamingAssetsPath = folder;
    }

    // One channel at 1000 samples a second unless told otherwise, so the number of samples is also
    // the length in milliseconds.
    void WriteWav(const fs::path& relative, const std::vector<float>& samples, int frequency = 1000) {
        Write(relative, WavFile::Encode(samples, 1, frequency));
    }
    void Write(const fs::path& relative, const std::string& bytes) {
        fs::create_directories((folder / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a load can open it.
        std::ofstream(folder / relative, std::ios::binary) << bytes;
    }

    // Frames until the cache has initialized (the loads finish on worker threads).
    bool LoadAll() {
        cash->LoadCashNames();
        cash->LoadAllClips();
        // The wait sits inside the condition so that the workers are done before the flag is read,
        // and a later frame can take in their results. The limit of 20 turns a load that never
        // completes into a false result.
        return driver.RunUntil(
            [this] {
                engine::WebRequest::WaitForWorkers(5.0);
                return cash->initialized();
            },
            20);
    }

    fs::path folder;
    AudioStreamCash* cash = nullptr;
};

TEST_F(AudioStreamCashes, IsNotAvailableHereAndCompletesAtOnceWithoutLoading) {
    // A loadable file is present, so the empty cache below comes from the platform check and not
    // from an empty folder.
    WriteWav("click.wav", {0.5f});
    EXPECT_FALSE(AudioStreamCash::available());
    cash->Initialize();
    EXPECT_TRUE(cash->initialized());
    EXPECT_TRUE(cash->_cashedClipNames.empty());
    EXPECT_EQ(AudioStreamCash::GetClip("click"), nullptr);
}

TEST_F(AudioStreamCashes, CollectsAFoldersOwnSoundFilesBeforeThoseOfItsSubfolders) {
    // Written deepest first, so the expected order cannot come from the order of creation.
    WriteWav("sub/deeper/d.wav", {0.0f});
    WriteWav("sub/c.wav", {0.0f});
    WriteWav("music/e.wav", {0.0f});
    WriteWav("b.wav", {0.0f});
    WriteWav("a.wav", {0.0f});
    Write("notes.txt", "not a sound");
    Write("old.mp3", "not ours");
    // A folder whose name ends like a sound file must not be collected as one.
    fs::create_directories(folder / "empty.wav");
    cash->LoadCashNames();
    // The root's a and b come first, then music's e, then sub's c, and last d from the folder
    // below sub. The names are kept without their folders.
    EXPECT_EQ(cash->_cashedClipNames,
              (std::vector<std::string>{"a.wav", "b.wav", "e.wav", "c.wav", "d.wav"}));
}

TEST_F(AudioStreamCashes, LoadsEveryFileIntoTheCacheAndThenCompletes) {
    WriteWav("click.wav", {0.5f, -0.5f}, 8000);
    WriteWav("music/mainMenu.wav", std::vector<float>(2000, 0.25f), 1000);
    ASSERT_TRUE(LoadAll());
    EXPECT_EQ(cash->_loadedClips, 2);

    const auto click = AudioStreamCash::GetClip("click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->frequency(), 8000);
    EXPECT_EQ(click->samples(), 2);
    EXPECT_NEAR(click->data()[0], 0.5f, 1e-4f);
    const auto menu = AudioStreamCash::GetClip("mainMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->length(), 2.0f);
    EXPECT_EQ(AudioStreamCash::GetClip("click.wav"), nullptr) << "looked up by the name without extension";
}

TEST_F(AudioStreamCashes, AMalformedOrVanishedFileIsReportedAndLeftOutWithoutHoldingTheBoot) {
    WriteWav("good.wav", {0.1f});
    Write("broken.wav", "RIFF....garbage");
    WriteWav("gone.wav", {0.1f});
    cash->LoadCashNames();
    // Removed only after its name was collected; before that it would simply not be listed, and no
    // load would fail.
    fs::remove(folder / "gone.wav");

    engine::LogCapture log;
    cash->LoadAllClips();
    ASSERT_TRUE(driver.RunUntil(
        [this] {
            engine::WebRequest::WaitForWorkers(5.0);
            return cash->initialized();
        },
        20));
    // Failures count towards completion as well: one loaded and two failed account for all three
    // names.
    EXPECT_EQ(cash->_loadedClips, 1);
    EXPECT_EQ(cash->_failedClips, 2);
    EXPECT_NE(AudioStreamCash::GetClip("good"), nullptr);
    EXPECT_EQ(AudioStreamCash::GetClip("broken"), nullptr);
    EXPECT_TRUE(log.Contains("AudioStreamCash: cannot load broken.wav: it is not a RIFF WAVE file."));
    EXPECT_TRUE(log.Contains("AudioStreamCash: cannot load gone.wav: File not found: " +
                             (folder / "gone.wav").string()));
}

TEST_F(AudioStreamCashes, ReloadingEmptiesTheCacheFirst) {
    WriteWav("a.wav", {0.1f});
    ASSERT_TRUE(LoadAll());
    fs::remove(folder / "a.wav");
    WriteWav("b.wav", {0.1f});
    cash->LoadCashNames();
    cash->LoadAllClips();
    // Steps a fixed number of frames instead of waiting for initialized, which the first load had
    // already set.
    Frames(1);
    engine::WebRequest::WaitForWorkers(5.0);
    Frames(1);
    EXPECT_EQ(AudioStreamCash::GetClip("a"), nullptr);
    EXPECT_NE(AudioStreamCash::GetClip("b"), nullptr);
}

TEST_F(AudioStreamCashes, NoFilesOrNoFolderCompletesAtOnce) {
    engine::LogCapture log;
    // With no requests to wait for, completion must not depend on a load finishing.
    ASSERT_TRUE(LoadAll()) << "an empty folder";

    auto* other = engine::GameObject::Create("Other")->AddComponent<AudioStreamCash>();
    other->_streamingAssetsPath = folder / "missing";
    other->LoadCashNames();
    other->LoadAllClips();
    EXPECT_TRUE(other->initialized());
    EXPECT_TRUE(log.Contains("AudioStreamCash: the streaming-assets folder " + (folder / "missing").string() +
                             " does not exist; no sound files to load."));
}

}  // namespace
