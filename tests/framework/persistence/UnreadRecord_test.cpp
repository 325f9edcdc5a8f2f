// A stored record that does not load cleanly is the player's progress all the same: before the first
// commit replaces it, it is kept unchanged under a key of its own, in the real preference file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Prefs_SaveService.h"
#include "framework/persistence/Saves.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

struct StoredRow {
    std::string key;
    std::string type;  // SQLite's typeof()
    std::string value;
};

class UnreadRecord : public testing::FrameworkTest {
protected:
    std::filesystem::path File() const { return scratchFolder() / "prefs.sqlite3"; }

    // Writes straight into the file, as a manual edit or another program would.
    void Edit(const std::string& sql) {
        engine::PlayerPrefs::UseFile(File());  // creates the file and its table
        engine::PlayerPrefs::Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    std::vector<StoredRow> Rows(const std::string& keyPattern) const {
        std::vector<StoredRow> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open(File().c_str(), &db) != SQLITE_OK) return rows;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(
            db, "SELECT key, typeof(value), CAST(value AS TEXT) FROM prefs WHERE key LIKE ?1 ORDER BY key",
            -1, &select, nullptr);
        sqlite3_bind_text(select, 1, keyPattern.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(select) == SQLITE_ROW) {
            auto text = [&](int column) {
                return std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, column)));
            };
            rows.push_back({text(0), text(1), text(2)});
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        return rows;
    }

    // Boots the store over the file, earns some money and commits, as the game's first autosave does.
    bool BootAndCommit() {
        engine::PlayerPrefs::UseFile(File());
        AddSaves<Prefs_SaveService>();
        if (!Boot({saves})) return false;
        Saves::Int[Key_Save::money].SetValue(5);
        bool committed = false;
        Saves::Commit([&committed](bool success) { committed = success; });
        return committed;
    }
};

struct UnreadCase {
    const char* name;
    std::string storedAs;  // the SQL value of "data"
    std::string type;
    std::string value;
};

class KeptRecord : public UnreadRecord, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(KeptRecord, IsCopiedUnchangedBeforeTheFirstCommitWritesOverIt) {
    Edit("INSERT INTO prefs VALUES ('data', " + GetParam().storedAs + ")");
    engine::LogCapture log;
    ASSERT_TRUE(BootAndCommit());

    const std::vector<StoredRow> kept = Rows("data.unreadable.%");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].type, GetParam().type);
    EXPECT_EQ(kept[0].value, GetParam().value);
    EXPECT_TRUE(log.Contains(
        "Fenn Saves: The stored record that could not be read is kept unchanged as the preference \"" +
        kept[0].key + "\" in " + File().string() + "; this save replaces it."));
    // The new record is written as usual.
    const std::vector<StoredRow> data = Rows("data");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].type, "text");
    EXPECT_NE(data[0].value.find("money: 5 | "), std::string::npos) << data[0].value;
}

INSTANTIATE_TEST_SUITE_P(
    Saves, KeptRecord,
    ::testing::Values(UnreadCase{"AValueThatDoesNotParse", "'test: 0 | money: 7x77 | \n\n\n'", "text",
                                 "test: 0 | money: 7x77 | \n\n\n"},
                      UnreadCase{"AnInteger", "777", "integer", "777"},
                      UnreadCase{"ABlob", "x'6d6f6e65793a20373737'", "blob", "money: 777"}),
    [](const ::testing::TestParamInfo<UnreadCase>& info) { return std::string(info.param.name); });

TEST_F(UnreadRecord, AnEarlierKeptCopyIsNeverOverwritten) {
    Edit("INSERT INTO prefs VALUES ('data', 'money: 1x | \n\n\n')");
    ASSERT_TRUE(BootAndCommit());
    Restart();
    Edit("UPDATE prefs SET value = 'money: 2x | \n\n\n' WHERE key = 'data'");
    ASSERT_TRUE(BootAndCommit());

    // Both within the same second here: the second copy takes the next free name.
    const std::vector<StoredRow> kept = Rows("data.unreadable.%");
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> values{kept[0].value, kept[1].value};
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<std::string>{"money: 1x | \n\n\n", "money: 2x | \n\n\n"}));
}

TEST_F(UnreadRecord, ACleanRecordOrAFirstStartKeepsNothing) {
    ASSERT_TRUE(BootAndCommit());
    Restart();
    ASSERT_TRUE(BootAndCommit());
    EXPECT_TRUE(Rows("data.unreadable.%").empty());
}

}  // namespace
}  // namespace Fenn
