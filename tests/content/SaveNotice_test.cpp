// The boot screen tells the player, in one line, when their progress cannot be saved.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/core/Startup.h"
#include "tests/common/EngineTest.h"

namespace content {
namespace {

class SaveNotice : public engine::testing::EngineTest {
protected:
    // The real boot over the preference file in the scratch folder, run until the game scene.
    void Boot() {
        engine::PlayerPrefs::UseFile(scratchFolder() / "prefs.sqlite3");
        LaunchGame(SoundSynth::LoadFile(ContentFolder() / "recipes/sounds.json"));
        ASSERT_TRUE(driver.RunUntil([] { return Fenn::Startup::loaded(); }, 120));
        Frames(2);
    }
    // The notice's label, shown or hidden, under its always active holder.
    static engine::Text* Notice() {
        engine::GameObject* holder = engine::GameObject::Find("Save Problem");
        return holder ? holder->GetComponentInChildren<engine::Text>(true) : nullptr;
    }
};

TEST_F(SaveNotice, ADamagedPreferenceFileShowsTheNotice) {
    std::ofstream(scratchFolder() / "prefs.sqlite3") << "not a preference file";
    Boot();
    ASSERT_NE(Notice(), nullptr);
    EXPECT_TRUE(Notice()->gameObject()->activeInHierarchy());
    EXPECT_EQ(Notice()->text(), "progress cannot be saved: see the log");
}

TEST_F(SaveNotice, AWorkingStoreShowsNothing) {
    Boot();
    Step(2.0);  // autosaves succeed
    ASSERT_NE(Notice(), nullptr);
    EXPECT_FALSE(Notice()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace content
