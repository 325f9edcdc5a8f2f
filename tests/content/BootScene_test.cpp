#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/Startup.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "tests/common/EngineTest.h"

namespace content {
namespace {

// The real boot and game scenes, over a real preference file in the test's scratch folder.
class BootScene : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Launch();
    }
    void Launch() {
        engine::PlayerPrefs::UseFile(scratchFolder() / "prefs.sqlite3");
        RegisterScenes();
        engine::SceneManager::LoadScene(kBootScene);
    }
    // Quits the way the window does, then starts a fresh process state over the same file.
    void Restart() {
        engine::Application::RaiseQuit();
        engine::PlayerPrefs::Close();
        engine::Engine::ResetProcessState();
        Launch();
    }
};

TEST_F(BootScene, BootsIntoTheGameSceneWithTheSaveStoreReady) {
    engine::LogCapture log;
    ASSERT_TRUE(driver.RunUntil([] { return Fenn::Startup::loaded(); }, 120));
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, kGameScene);
    EXPECT_TRUE(Fenn::Saves::Initialized());
    EXPECT_TRUE(log.Texts(engine::LogType::Error).empty());
    EXPECT_EQ(Fenn::Saves::Int[Fenn::Key_Save::levelGun].Value(), 1);
}

TEST_F(BootScene, ProgressSurvivesARestart) {
    ASSERT_TRUE(driver.RunUntil([] { return Fenn::Saves::Initialized(); }, 120));
    Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(250);
    Step(1.5);  // the autosave commits within its one-second interval
    const std::string stored = engine::PlayerPrefs::GetString("data");
    EXPECT_NE(stored.find("money: 250 | "), std::string::npos) << stored;

    Restart();
    ASSERT_TRUE(driver.RunUntil([] { return Fenn::Saves::Initialized(); }, 120));
    EXPECT_EQ(Fenn::Saves::Int[Fenn::Key_Save::money].Value(), 250);
}

}  // namespace
}  // namespace content
