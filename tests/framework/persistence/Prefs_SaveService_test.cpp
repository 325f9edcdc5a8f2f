/*
 * Runs the save store on top of PlayerPrefs and checks what reaches the preference file. Most
 * tests boot with Prefs_SaveService as the backend, change items, commit, and then compare the
 * string under "data" with the record built from memory. Durability is tested by reopening the
 * same file, and a failed write by swapping in a store that refuses a set number of commits.
 */
#include "framework/persistence/Prefs_SaveService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/persistence/Key_Save.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

// A preference store whose next disk writes fail, as with a full disk.
class FailingStore : public engine::MemoryPrefsStore {
public:
    explicit FailingStore(int failures) : failures_(failures) {}
    bool Commit(const engine::PrefsBatch& batch) override {
        // A refused batch does not reach the base class, so the backing map stays as it was. With
        // failures_ at 1, the first commit returns false and the second is stored.
        if (failures_ > 0) {
            --failures_;
            engine::Debug::LogError("test store: disk full");
            return false;
        }
        return MemoryPrefsStore::Commit(batch);
    }

private:
    int failures_;
};

class PrefsSaveServiceTest : public testing::FrameworkTest {
protected:
    // Tests that reopen the preferences depend on getting the same path again.
    std::filesystem::path PrefsFile() const { return scratchFolder() / "prefs.sqlite3"; }
};

TEST_F(PrefsSaveServiceTest, KeepsTheRecordUnderDataInTheFileAndCommitsInOrder) {
    engine::PlayerPrefs::UseFile(PrefsFile());
    auto* service = AddSaves<Prefs_SaveService>();
    EXPECT_TRUE(service->supported());
    ASSERT_TRUE(Boot({saves}));
    EXPECT_EQ(service->GetData(), "") << "a first start has nothing stored";

    std::vector<std::string> answers;
    Saves::Commit(
        [&](bool success) { answers.push_back(std::string("first ") + (success ? "true" : "false")); });
    Saves::Int[Key_Save::money].SetValue(75);
    Saves::Commit(
        [&](bool success) { answers.push_back(std::string("second ") + (success ? "true" : "false")); });
    // No frame is run between the commits and this check, so both callbacks must have been called
    // by the time Commit returned.
    EXPECT_EQ(answers, (std::vector<std::string>{"first true", "second true"}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("data"), Saves::Data::Get());
    EXPECT_EQ(service->GetData(), Saves::Data::Get());
}

TEST_F(PrefsSaveServiceTest, ProgressSurvivesARestart) {
    engine::PlayerPrefs::UseFile(PrefsFile());
    AddSaves<Prefs_SaveService>();
    ASSERT_TRUE(Boot({saves}));
    Saves::Int[Key_Save::money].SetValue(1200);
    Saves::Bool[Key_Save::tutorial].SetValue(false);
    Saves::Commit();
    // Taken before the restart, as the reference for what the second boot has to load.
    const std::string record = Saves::Data::Get();

    Restart();  // the process ends without closing the store; only what was committed is on disk
    engine::PlayerPrefs::UseFile(PrefsFile());
    // A day later, a boot that stamped the times anew would produce a different record, so the
    // comparison at the end also proves that the loaded stamps are kept.
    now = now.AddDays(1);
    AddSaves<Prefs_SaveService>();
    ASSERT_TRUE(Boot({saves}));
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), 1200);
    EXPECT_FALSE(Saves::Bool[Key_Save::tutorial].Value());
    EXPECT_EQ(Saves::Data::Get(), record);
}

TEST_F(PrefsSaveServiceTest, AFailedDiskWriteIsReportedAndTheNextCommitWritesTheValues) {
    auto store = std::make_unique<FailingStore>(1);
    // Fetched before the move, because store is null once PlayerPrefs owns the object.
    const auto backing = store->backing();
    engine::PlayerPrefs::Use(std::move(store));
    AddSaves<Prefs_SaveService>(true);
    ASSERT_TRUE(Boot({saves}));

    engine::LogCapture log;
    // Starts as true so that the false expected below can only come from the callback.
    bool answer = true;
    Saves::Int[Key_Save::money].SetValue(40);
    Saves::Commit([&](bool success) { answer = success; });
    EXPECT_FALSE(answer) << "a write that did not reach the disk is not a success";
    EXPECT_TRUE(log.Contains("Fenn Saves: Saves not commited."));
    EXPECT_EQ(backing->count("data"), 0u);

    // No value is set again here: the 40 from before the failure is still in memory and goes out
    // with this commit.
    Saves::Commit([&](bool success) { answer = success; });
    EXPECT_TRUE(answer);
    ASSERT_EQ(backing->count("data"), 1u);
    EXPECT_EQ(std::get<std::string>(backing->at("data")), Saves::Data::Get());
}

TEST_F(PrefsSaveServiceTest, AnEditorOnlyBackendIsNotSupportedAndClearDataDeletesEveryPreference) {
    engine::PlayerPrefs::UseFile(PrefsFile());
    auto* service = AddSaves<Prefs_SaveService>();
    service->_onlyEditor = true;
    EXPECT_FALSE(service->supported());

    // One key belongs to the save record and the other does not; ClearData has to remove both,
    // even while the backend reports itself as unsupported.
    engine::PlayerPrefs::SetString("data", "money: 1 | \n\n\n");
    engine::PlayerPrefs::SetInt("skipAds", 1);
    engine::PlayerPrefs::Save();
    service->ClearData();
    // Closing and reopening makes the checks read what the file holds, not what PlayerPrefs still
    // has in memory.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::UseFile(PrefsFile());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("data"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("skipAds"));
}

}  // namespace
}  // namespace Fenn
