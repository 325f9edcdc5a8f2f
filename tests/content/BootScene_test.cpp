/*
 * Boots the real game over a scratch preference file and checks what a player would find: the game
 * scene, looping menu music, money kept across a restart, and texts and date formats for several
 * locales. The fixture launches in SetUp, so each test begins with the boot still under way and
 * must run the driver before it looks at anything. A restart resets the process state, which
 * leaves the preference file as the link between the two launches. The language suite builds on
 * the same fixture and puts its settings in place before the launch reads them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Locale.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/core/Startup.h"
#include "framework/localization/Localization.h"
#include "framework/localization/SystemLanguage_LangDefinerService.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "framework/persistence/SavesData.h"
#include "game/menu/AudioPlayer.h"
#include "game/menu/Sound.h"
#include "tests/common/EngineTest.h"

namespace content {
namespace {

// The real boot and game scenes, over a real preference file in the test's scratch folder.
class BootScene : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BeforeLaunch();
        Launch();
    }
    // Process settings a launch reads, such as the command line's.
    virtual void BeforeLaunch() {}
    void Launch() {
        // The file is chosen before the game launches, so the boot already reads from it. A second
        // call names the same path and finds what the first run stored.
        engine::PlayerPrefs::UseFile(scratchFolder() / "prefs.sqlite3");
        LaunchGame(SoundSynth::LoadFile(ContentFolder() / "recipes/sounds.json"));
    }
    // Quits the way the window does, then starts a fresh process state over the same file.
    void Restart() {
        // Quit comes first, while the store is open and the game still exists. Closing and
        // resetting follow, so a value held just in memory cannot pass for a saved one.
        engine::Application::RaiseQuit();
        engine::PlayerPrefs::Close();
        engine::Engine::ResetProcessState();
        // Launch is called directly, so BeforeLaunch does not run a second time.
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
    // Nothing in this test writes the key, so 1 is the value a new save starts from.
    EXPECT_EQ(Fenn::Saves::Int[Fenn::Key_Save::levelGun].Value(), 1);

    // The game scene's sound starts the menu music, made from the sound recipes, looping.
    engine::AudioSource* music = Sound::music()->audioSource();
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(music->clip()->name(), "mainMenu");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
}

TEST_F(BootScene, ProgressSurvivesARestart) {
    // The store is all this test needs, so it does not wait for the whole startup.
    ASSERT_TRUE(driver.RunUntil([] { return Fenn::Saves::Initialized(); }, 120));
    Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(250);
    Step(1.5);  // the autosave commits within its one-second interval
    // Read below the save layer and before any quit, so a match is the autosave's work and not
    // that of the quit in Restart.
    const std::string stored = engine::PlayerPrefs::GetString("data");
    // The closing separator keeps a longer number such as 2500 from matching.
    EXPECT_NE(stored.find("money: 250 | "), std::string::npos) << stored;

    Restart();
    ASSERT_TRUE(driver.RunUntil([] { return Fenn::Saves::Initialized(); }, 120));
    EXPECT_EQ(Fenn::Saves::Int[Fenn::Key_Save::money].Value(), 250);
}

// One launch: the first two fields go in, the others are expected. Language and culture are
// separate, so ru_RU with the TR option gives Turkish labels but ru-RU dates.
struct LanguageCase {
    const char* systemLocale;              // LANG; the LC_ variables are unset
    std::optional<Fenn::Language> option;  // --lang
    Fenn::Language expected;
    const char* culture;  // of numbers and dates: the system's, whatever --lang says
    const char* fightLabel;
    const char* title;
};

class BootLanguage : public BootScene, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        // LC_ALL and the specific LC_ variables outrank LANG, so one left over from the shell
        // would hide the case's locale.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_TIME", "LANG"}) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv can invalidate the pointer. An unset variable is
            // kept as nullopt, apart from one set to empty text.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("LANG", GetParam().systemLocale, 1);
        // This call launches the game, so the environment must be complete by now.
        BootScene::SetUp();
    }
    void BeforeLaunch() override { Fenn::SystemLanguage_LangDefinerService::SetOverride(GetParam().option); }
    void TearDown() override {
        BootScene::TearDown();
        // The environment belongs to the whole process, so later tests would inherit the case's
        // locale without this.
        for (const auto& [name, value] : saved_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_P(BootLanguage, TheSystemLocaleOrTheOptionChoosesTheTextsAndTheSystemLocaleTheDates) {
    ASSERT_TRUE(driver.RunUntil([] { return Fenn::Startup::loaded(); }, 120));
    Frames(2);
    EXPECT_EQ(Fenn::Localization::currentLanguage(), GetParam().expected);
    // A missing object yields a placeholder with its name, so the comparison fails readably
    // instead of dereferencing null.
    auto textOf = [](const char* name) {
        engine::GameObject* label = engine::GameObject::Find(name);
        return label ? label->GetComponent<engine::Text>()->text() : "(no " + std::string(name) + ")";
    };
    EXPECT_EQ(textOf("Menu Fight Button Label"), GetParam().fightLabel);
    EXPECT_EQ(textOf("Title"), GetParam().title);

    // The save record's time stamps are written in the system's culture, not in the language's.
    EXPECT_EQ(engine::Locale::Current().Name(), GetParam().culture);
    const std::string record = Fenn::SavesData::Get();
    const size_t at = record.find("lt: ");
    ASSERT_NE(at, std::string::npos) << record;
    // Skips the four characters of "lt: " and stops at the next separator: with at = 10 and the
    // separator at 33, the stamp is 19 characters from position 14.
    const std::string stamp = record.substr(at + 4, record.find(" | ", at) - at - 4);
    const engine::Culture& culture = *engine::Locale::Find(GetParam().culture);
    const auto read = culture.TryParseDateTime(stamp);
    ASSERT_TRUE(read.has_value()) << stamp;
    // Writing the parsed time back must give the same text, which is stricter than being readable.
    EXPECT_EQ(culture.DateTimeToString(*read), stamp) << "written in " << GetParam().culture;
    // The Russian and Turkish stamps must be unreadable as en-US, so dates written the US way
    // cannot slip through in those cases.
    EXPECT_EQ(engine::Locale::EnUs().TryParseDateTime(stamp).has_value(), culture.Name() == "en-US") << stamp;
}

INSTANTIATE_TEST_SUITE_P(Locales, BootLanguage,
                         ::testing::Values(LanguageCase{"ru_RU.UTF-8", std::nullopt, Fenn::Language::RU,
                                                        "ru-RU", "В БОЙ!", "Зомби-оборона"},
                                           LanguageCase{"tr_TR.UTF-8", std::nullopt, Fenn::Language::TR,
                                                        "tr-TR", "SAVAŞ!", "Zombi Savunması"},
                                           LanguageCase{"de_DE.UTF-8", std::nullopt, Fenn::Language::EN,
                                                        "en-US", "FIGHT", "Zombie Defense"},
                                           LanguageCase{"ru_RU.UTF-8", Fenn::Language::TR, Fenn::Language::TR,
                                                        "ru-RU", "SAVAŞ!", "Zombi Savunması"}));

}  // namespace
}  // namespace content
