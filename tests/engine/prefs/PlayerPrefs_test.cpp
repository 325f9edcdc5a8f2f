#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

enum class Backend { Sqlite, Memory };

std::string LargeText() {
    std::string text;
    for (int i = 0; text.size() < 100 * 1024; ++i) text += "line " + std::to_string(i) + " \xD0\x96\n";
    return text;
}

struct Case {
    const char* name;
    PrefValue value;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"utf8", std::string("\xD0\x97\xD0\xBE\xD0\xBC\xD0\xB1\xD0\xB8 d\xC3\xA9" "fense \xF0\x9F\xA7\x9F")},
        {"empty", std::string()},
        {"large", LargeText()},
        {"embeddedNul", std::string("a\0b", 3)},
        {"digits", std::string("12")},
        {"intMin", INT_MIN},
        {"intMax", INT_MAX},
        {"negative", -1},
        {"zero", 0},
        {"pi", 3.14159274f},
        {"negativeZero", -0.0f},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"floatMax", FLT_MAX},
        {"minusInfinity", -std::numeric_limits<float>::infinity()},
    };
    return cases;
}

// Sentinel defaults that no case stores, so a getter falling back to its default is visible.
const std::string kNoString = "<none>";
const int kNoInt = 777;
const float kNoFloat = 7.5f;

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Checks the getter of the value's own type returns it exactly and the other two return their defaults.
void ExpectStored(const Case& c) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(PlayerPrefs::HasKey(c.name));
    const std::string text = PlayerPrefs::GetString(c.name, kNoString);
    const int number = PlayerPrefs::GetInt(c.name, kNoInt);
    const float real = PlayerPrefs::GetFloat(c.name, kNoFloat);
    if (const auto* s = std::get_if<std::string>(&c.value)) {
        EXPECT_TRUE(text == *s) << "string of " << text.size() << " bytes";
        EXPECT_EQ(number, kNoInt);
        EXPECT_TRUE(SameBits(real, kNoFloat));
    } else if (const auto* i = std::get_if<int>(&c.value)) {
        EXPECT_EQ(number, *i);
        EXPECT_EQ(text, kNoString);
        EXPECT_TRUE(SameBits(real, kNoFloat));
    } else {
        EXPECT_TRUE(SameBits(real, std::get<float>(c.value))) << real;
        EXPECT_EQ(text, kNoString);
        EXPECT_EQ(number, kNoInt);
    }
}

void Store(const Case& c) {
    if (const auto* s = std::get_if<std::string>(&c.value))
        PlayerPrefs::SetString(c.name, *s);
    else if (const auto* i = std::get_if<int>(&c.value))
        PlayerPrefs::SetInt(c.name, *i);
    else
        PlayerPrefs::SetFloat(c.name, std::get<float>(c.value));
}

// The same behaviour over the file store and the memory store.
class PlayerPrefsOver : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        PlayerPrefs::Use(OpenStore());
    }
    void TearDown() override { ProcessState::ResetAll(); }

    // A second store object over the same place: the same file, or the same memory backing.
    std::unique_ptr<PrefsStore> OpenStore() {
        if (GetParam() == Backend::Sqlite)
            return std::make_unique<SqlitePrefsStore>(folder / "prefs.sqlite3");
        return std::make_unique<MemoryPrefsStore>(backing);
    }
    // What is committed right now, read through its own connection.
    PrefsTable OnDisk() { return OpenStore()->Load(); }
    // Ends the store without saving, as a process that stops would, and starts again on a fresh one.
    void Restart() {
        ProcessState::ResetAll();
        PlayerPrefs::Use(OpenStore());
    }

    TempFolder folder;
    std::shared_ptr<PrefsTable> backing = std::make_shared<PrefsTable>();
};

TEST_P(PlayerPrefsOver, ValuesRoundTripExactlyWithTheirTypes) {
    for (const auto& c : Cases()) Store(c);
    for (const auto& c : Cases()) ExpectStored(c);  // seen at once, before any save

    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    for (const auto& c : Cases()) ExpectStored(c);
    EXPECT_EQ(OnDisk().size(), Cases().size());
}

TEST_P(PlayerPrefsOver, ASetReplacesTheTypeOfTheKey) {
    PlayerPrefs::SetInt("level", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetString("level", "five");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("level"), "five");
}

TEST_P(PlayerPrefsOver, ChangesReachTheStoreOnlyAtSave) {
    PlayerPrefs::SetString("data", "first");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::SetString("data", "second");
    PlayerPrefs::SetInt("coins", 40);
    EXPECT_EQ(PlayerPrefs::GetString("data"), "second");
    EXPECT_EQ(OnDisk(), (PrefsTable{{"data", std::string("first")}}));

    Restart();  // the unsaved changes are lost, the saved state is whole
    EXPECT_EQ(PlayerPrefs::GetString("data"), "first");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));

    PlayerPrefs::SetInt("coins", 41);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(OnDisk(), (PrefsTable{{"coins", 41}, {"data", std::string("first")}}));
}

TEST_P(PlayerPrefsOver, DeletionsArePersistedAtSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("b");
    PlayerPrefs::SetFloat("b", 2.5f);  // a set after a delete in the same save wins
    PlayerPrefs::SetInt("never", 9);
    PlayerPrefs::DeleteKey("never");  // never saved, so there is nothing to remove
    PlayerPrefs::DeleteKey("absent");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(OnDisk().size(), 3u);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(OnDisk(), (PrefsTable{{"b", 2.5f}, {"c", 3}}));

    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("d", 4);  // set after the clear, so it survives it
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(OnDisk().size(), 2u);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(OnDisk(), (PrefsTable{{"d", 4}}));

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(OnDisk().empty());
}

TEST_P(PlayerPrefsOver, ClosingTheStoreSavesWhatIsPending) {
    PlayerPrefs::SetString("data", "closed");
    EXPECT_TRUE(PlayerPrefs::Close());
    EXPECT_EQ(OnDisk(), (PrefsTable{{"data", std::string("closed")}}));

    PlayerPrefs::Use(OpenStore());
    PlayerPrefs::SetInt("coins", 3);
    PlayerPrefs::Use(OpenStore());  // replacing a store closes it too
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
    EXPECT_EQ(OnDisk().size(), 2u);
}

TEST_P(PlayerPrefsOver, NanIsRefusedAndTheKeyKeepsItsValue) {
    LogCapture log;
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetFloat("volume", std::nanf(""));
    const std::vector<std::string> expected = {
        "PlayerPrefs.SetFloat('volume'): NaN cannot be stored; the key is unchanged"};
    EXPECT_EQ(log.Texts(LogType::Error), expected);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(OnDisk(), (PrefsTable{{"volume", 0.5f}}));
}

INSTANTIATE_TEST_SUITE_P(Backends, PlayerPrefsOver, ::testing::Values(Backend::Sqlite, Backend::Memory),
                         [](const auto& info) {
                             return info.param == Backend::Sqlite ? "Sqlite" : "Memory";
                         });

class PlayerPrefsDefault : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        const char* old = getenv("ZD_DATA_DIR");
        if (old) oldDataDir = old;
        hadDataDir = old != nullptr;
    }
    void TearDown() override {
        ProcessState::ResetAll();
        if (hadDataDir)
            setenv("ZD_DATA_DIR", oldDataDir.c_str(), 1);
        else
            unsetenv("ZD_DATA_DIR");
    }

    TempFolder folder;
    std::string oldDataDir;
    bool hadDataDir = false;
};

TEST_F(PlayerPrefsDefault, FirstUseOpensTheFileInTheDataFolder) {
    setenv("ZD_DATA_DIR", (folder / "device/data").c_str(), 1);
    PlayerPrefs::SetInt("coins", 12);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(SqlitePrefsStore(folder / "device/data/prefs.sqlite3").Load(), (PrefsTable{{"coins", 12}}));

    // A reset uninstalls the store; the next use opens the default file again, wherever it now is.
    ProcessState::ResetAll();
    SetUserDataFolder(folder / "other");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::SetInt("coins", 13);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(std::filesystem::exists(folder / "other/prefs.sqlite3"));
}

// A store that fails by throwing, as outside code might.
class ThrowingStore : public PrefsStore {
public:
    explicit ThrowingStore(bool onLoad) : onLoad_(onLoad) {}
    bool IsOpen() const override { return true; }
    PrefsTable Load() override {
        if (onLoad_) throw std::runtime_error("load exploded");
        return {};
    }
    bool Commit(const PrefsBatch&) override { throw std::runtime_error("commit exploded"); }

private:
    bool onLoad_;
};

TEST_F(PlayerPrefsDefault, AThrowingStoreIsLoggedAndNeverThrowsOut) {
    struct ThrowCase {
        bool onLoad;
        std::vector<std::string> errors;
    };
    const ThrowCase cases[] = {
        // A store whose table could not be read is never written to.
        {true, {"PlayerPrefs: load failed: load exploded"}},
        // Save and the save on Close both fail.
        {false, {"PlayerPrefs: save failed: commit exploded", "PlayerPrefs: save failed: commit exploded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onLoad ? "load" : "commit");
        LogCapture log;
        PlayerPrefs::Use(std::make_unique<ThrowingStore>(c.onLoad));
        PlayerPrefs::SetString("data", "kept");
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(PlayerPrefs::GetString("data"), "kept");
        EXPECT_FALSE(PlayerPrefs::Close());
        EXPECT_EQ(log.Texts(LogType::Error), c.errors);
    }
}

}  // namespace
}  // namespace engine
