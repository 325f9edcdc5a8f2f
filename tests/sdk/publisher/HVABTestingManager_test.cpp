/*
 * Checks how a player is put into a test sample and how that choice is kept, by building the SDK
 * again under chosen random seeds. Restart tears the SDK down, seeds the generator and builds it
 * anew; the draw, or the read of the stored value, happens during that build. The stored
 * preferences and the command-line override both outlive the SDK object, so the tests clear or set
 * them before the next build.
 */
#include "sdk/publisher/HVABTestingManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/sdk/publisher/SdkFixture.h"

namespace HV::testing {
namespace {

using engine::PlayerPrefs;

class HVABTesting : public SdkTest {
protected:
    // The seed is set after the old SDK is gone and before the new one is built, so that nothing
    // else takes numbers in between. Pointers taken from the old SDK are dead after this call;
    // manager points at the new one.
    std::string Restart(uint32_t seed) {
        engine::Object::DestroyImmediate(manager->gameObject());
        engine::Random::InitState(seed);
        manager = BuildPublisherSdk();
        return manager->abTestingManager->GetPlayerSample();
    }
};

TEST_F(HVABTesting, TheSampleIsDrawnOnceAndKeptAcrossRestarts) {
    const std::filesystem::path file = scratchFolder() / "prefs.sqlite3";
    PlayerPrefs::UseFile(file);
    const std::string first = Restart(1);
    ASSERT_TRUE(PlayerPrefs::HasKey(HVABTestingManager::kSampleKey));
    EXPECT_EQ(manager->abTestingManager->IsPlayerSample("NewZombies"), first == "NewZombies");

    // A real restart: the process starts over on the same file, with another random stream.
    ASSERT_TRUE(PlayerPrefs::Close());
    engine::Engine::ResetProcessState();
    PlayerPrefs::UseFile(file);
    manager = nullptr;
    // Each pass builds first and destroys last, so Restart, which starts by destroying the current
    // SDK, does not fit here.
    for (uint32_t seed : {2u, 3u, 4u, 5u}) {
        engine::Random::InitState(seed);
        manager = BuildPublisherSdk();
        EXPECT_EQ(manager->abTestingManager->GetPlayerSample(), first) << "seed " << seed;
        engine::Object::DestroyImmediate(manager->gameObject());
    }
    // The last pass left manager pointing at a destroyed object; this gives the fixture a live SDK
    // again.
    manager = BuildPublisherSdk();
    PlayerPrefs::Close();
}

TEST_F(HVABTesting, NewInstallsFallIntoTheSampleOrIntoNone) {
    std::set<std::string> drawn;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Without this, the sample stored by the first seed would be read back for the other 39
        // and the set would hold a single value.
        PlayerPrefs::DeleteAll();
        drawn.insert(Restart(seed));
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"", "NewZombies"}));
}

// A seeded run must play the same whether this start draws the sample or reads the stored one.
TEST_F(HVABTesting, DrawingTheSampleLeavesTheGamesRandomStreamAsItWas) {
    PlayerPrefs::DeleteAll();
    engine::Object::DestroyImmediate(manager->gameObject());
    engine::Random::InitState(9);
    const engine::Random::State before = engine::Random::GetState();
    manager = BuildPublisherSdk();
    ASSERT_TRUE(PlayerPrefs::HasKey(HVABTestingManager::kSampleKey));
    const uint32_t afterDraw = engine::Random::NextUInt();

    engine::Object::DestroyImmediate(manager->gameObject());
    // The generator is back where it was before the first build, but the key is now stored, so
    // this build reads where the first one drew. Equal next numbers show that the draw took
    // nothing from the game's stream.
    engine::Random::SetState(before);
    manager = BuildPublisherSdk();
    EXPECT_EQ(engine::Random::NextUInt(), afterDraw);
}

TEST_F(HVABTesting, TheCommandLineReplacesTheSampleForOneRunOnly) {
    PlayerPrefs::SetString(HVABTestingManager::kSampleKey, "NewZombies");
    struct Case {
        std::vector<std::string> arguments;
        std::string sample;
    };
    for (const Case& c : {Case{{"--ab-sample", "Other"}, "Other"}, Case{{"--ab-sample=none"}, ""}}) {
        std::vector<std::string> arguments = c.arguments;
        std::string error;
        ASSERT_TRUE(HVABTestingManager::TakeSampleOption(arguments, error)) << error;
        // Both forms are consumed whole: the option with its value as a second word, and the
        // single word with an equals sign.
        EXPECT_TRUE(arguments.empty());
        EXPECT_EQ(Restart(1), c.sample);
        EXPECT_EQ(manager->abTestingManager->IsPlayerSample("NewZombies"), false);
        // The override wins over the stored sample but is not written in its place, so the stored
        // one is still there for a later run.
        EXPECT_EQ(PlayerPrefs::GetString(HVABTestingManager::kSampleKey), "NewZombies");
    }
    HVABTestingManager::SetSampleOverride(std::nullopt);
    EXPECT_EQ(Restart(1), "NewZombies");
}

TEST_F(HVABTesting, ABadSampleOptionIsRefusedWithAMessage) {
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--ab-sample"}, std::vector<std::string>{"--ab-sample="},
          std::vector<std::string>{"--ab-sample", "two words"}}) {
        std::vector<std::string> arguments = bad;
        std::string error;
        EXPECT_FALSE(HVABTestingManager::TakeSampleOption(arguments, error));
        EXPECT_NE(error.find("--ab-sample"), std::string::npos) << error;
        EXPECT_FALSE(HVABTestingManager::sampleOverride());
    }
}

TEST_F(HVABTesting, AStoredValueThatIsNotTextIsDrawnAgainWithAWarning) {
    PlayerPrefs::SetInt(HVABTestingManager::kSampleKey, 7);
    engine::LogCapture log;
    const std::string sample = Restart(1);
    EXPECT_TRUE(log.Contains("HV SDK: The stored sample was not a text; drawn again."));
    // The fallback "unset" is not a sample, so a key left missing cannot pass as a match.
    EXPECT_EQ(PlayerPrefs::GetString(HVABTestingManager::kSampleKey, "unset"), sample);
}

}  // namespace
}  // namespace HV::testing
