/*
 * Checks how the user data folder is chosen: an explicit override first, then ZD_DATA_DIR,
 * XDG_DATA_HOME and HOME, and a bare relative name when none of them helps. Environment and
 * override are shared by the whole process, so the fixture resets the state and restores the
 * variables around each case.
 */
#include "engine/prefs/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <optional>
#include <string>

#include "engine/core/ProcessState.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

const std::array<const char*, 3> kVariables = {"ZD_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Sets the three variables for one case and puts the process's own values back afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        // An unset variable leaves its slot empty, so that teardown removes it again instead of
        // setting it to an empty string. The text is copied because later setenv calls may
        // invalidate what getenv returned.
        for (size_t i = 0; i < kVariables.size(); ++i)
            if (const char* value = getenv(kVariables[i])) saved[i] = value;
    }
    void TearDown() override {
        ProcessState::ResetAll();
        for (size_t i = 0; i < kVariables.size(); ++i) Put(kVariables[i], saved[i]);
    }
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    // Slot i belongs to kVariables[i].
    std::array<std::optional<std::string>, 3> saved;
};

// For the inputs, nullopt means the variable is unset and "" means it is set but empty.
struct FolderCase {
    const char* name;
    std::optional<std::string> dataDir, xdgDataHome, home;
    std::string expected;
};

TEST_F(DataFolderTest, FollowsTheEnvironmentInOrder) {
    const FolderCase cases[] = {
        {"data dir wins", "/tmp/sim", "/xdg", "/home/p", "/tmp/sim"},
        {"relative data dir kept", "run/data", std::nullopt, "/home/p", "run/data"},
        {"xdg next", std::nullopt, "/xdg", "/home/p", "/xdg/zombie-defense"},
        {"empty data dir is unset", "", "/xdg", "/home/p", "/xdg/zombie-defense"},
        {"relative xdg ignored", std::nullopt, "xdg", "/home/p", "/home/p/.local/share/zombie-defense"},
        {"empty xdg is unset", std::nullopt, "", "/home/p", "/home/p/.local/share/zombie-defense"},
        {"home last", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/zombie-defense"},
        {"nothing set", std::nullopt, std::nullopt, std::nullopt, "zombie-defense"},
    };
    // Each row writes or removes all three variables, so nothing carries over from the row before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put("ZD_DATA_DIR", c.dataDir);
        Put("XDG_DATA_HOME", c.xdgDataHome);
        Put("HOME", c.home);
        EXPECT_EQ(UserDataFolder(), std::filesystem::path(c.expected));
    }
}

TEST_F(DataFolderTest, OverrideWinsUntilClearedOrReset) {
    setenv("ZD_DATA_DIR", "/tmp/sim", 1);
    SetUserDataFolder("/override");
    EXPECT_EQ(UserDataFolder(), std::filesystem::path("/override"));
    // An empty path removes the override, and the environment decides again.
    SetUserDataFolder({});
    EXPECT_EQ(UserDataFolder(), std::filesystem::path("/tmp/sim"));
    SetUserDataFolder("/override");
    // The reset drops the override but leaves the environment alone, hence /tmp/sim again.
    ProcessState::ResetAll();
    EXPECT_EQ(UserDataFolder(), std::filesystem::path("/tmp/sim"));
}

TEST_F(DataFolderTest, CreatesNothing) {
    TempFolder folder;
    setenv("ZD_DATA_DIR", (folder / "missing").c_str(), 1);
    EXPECT_EQ(UserDataFolder(), folder / "missing");
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace
}  // namespace engine
