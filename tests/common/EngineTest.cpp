#include "tests/common/EngineTest.h"

#include <unistd.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine::testing {

void EngineTest::SetUp() {
    Engine::ResetProcessState();
    Random::InitState(20261223);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    scratch_ = std::filesystem::temp_directory_path() /
               ("zd-test-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
    SetUserDataFolder(scratch_);
    PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
    driver = HeadlessDriver();
}

void EngineTest::TearDown() {
    Engine::ResetProcessState();
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

}  // namespace engine::testing
