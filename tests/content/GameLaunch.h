#pragma once
// The game started as the window starts it, over a real preference file in the test's own folder.
#include <gtest/gtest.h>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/Startup.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "tests/common/EngineTest.h"

namespace content::testing {

class GameLaunchTest : public engine::testing::EngineTest {
protected:
    // Boots the game on the test's preference file and waits until it has started.
    void LaunchOnPrefs() {
        engine::PlayerPrefs::UseFile(scratchFolder() / "prefs.sqlite3");
        LaunchGame(SoundSynth::LoadFile(ContentFolder() / "recipes/sounds.json"));
        ASSERT_TRUE(driver.RunUntil([] { return Fenn::Startup::loaded(); }, 120));
    }

    // A player past every tutorial: the flags are saved done and the game started again on them.
    void LaunchReturningPlayer() {
        LaunchOnPrefs();
        if (HasFatalFailure()) return;
        for (auto key : {Fenn::Key_Save::tutorial, Fenn::Key_Save::tutorialGun, Fenn::Key_Save::tutorialTrap})
            Fenn::Saves::Bool[key].SetValue(false);
        Fenn::Saves::Commit();
        engine::Application::RaiseQuit();
        engine::PlayerPrefs::Close();
        engine::Engine::ResetProcessState();
        LaunchOnPrefs();
    }
};

}  // namespace content::testing
