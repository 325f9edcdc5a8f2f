/*
 * Gives each test a fresh engine and clears up after it. SetUp resets the process state first,
 * then puts the seed, data folder and preference store on top of it.
 */
#include "tests/common/EngineTest.h"

#include <unistd.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

void EngineTest::SetUp() {
    Engine::ResetProcessState();
    Random::InitState(20261223);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name together keep test processes running side by side out of
    // each other's folders.
    scratch_ = std::filesystem::temp_directory_path() /
               ("zd-test-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
    SetUserDataFolder(scratch_);
    PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
    driver = HeadlessDriver();
}

void EngineTest::Click(const Component* element) {
    const auto* rect = element ? dynamic_cast<const RectTransform*>(element->transform()) : nullptr;
    // A failed assertion leaves only this method; the calling test carries on without the tap.
    ASSERT_NE(rect, nullptr) << "Click needs a UI element (an object with a rectangle transform)";
    Vector3 corners[4];
    rect->GetWorldCorners(corners);  // on a screen-space canvas, world x and y are screen pixels
    // Corners 0 and 2 are opposite, so their average is the centre: (100, 200) and (300, 260) give
    // (200, 230).
    TapAt({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
}

void EngineTest::TearDown() {
    Engine::ResetProcessState();
    // Passing an error code keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

}  // namespace engine::testing
