/*
 * Exercises the save store as the game uses it: booted through Startup with an in-memory backend,
 * read and written through items looked up by key, committed and deleted. SetValue changes only
 * the tables in memory; Commit turns them into a record and hands it to the backend, whose answer
 * goes to the caller, the listeners and the log. Delete puts the defined keys back to their
 * defaults and commits by itself. Tests that need a second start call Restart and boot again from
 * the record kept from the first.
 */
#include "framework/persistence/Saves.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Locale.h"
#include "framework/persistence/Key_Save.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

using testing::MemorySaveService;

// The order matters as much as the values, since the whole record is compared as text. There are
// seven single keys and ten roofs, which gives the 17 integers counted in the tests.
const std::string kFirstStartInts =
    "test: 0 | money: 0 | level: 0 | levelAmmo: 0 | levelDamage: 0 | levelReload: 0 | levelGun: 1 | roof_0: "
    "0 | "
    "roof_1: 0 | roof_2: 0 | roof_3: 0 | roof_4: 0 | roof_5: 0 | roof_6: 0 | roof_7: 0 | roof_8: 0 | roof_9: "
    "0 | ";
const std::string kFirstStartFlags =
    "ads: True | music: True | sound: True | vibration: True | tutorial: True | tutorialTrap: True | "
    "tutorialGun: True | showedReview: False | ";

// Empty lines are kept and the text after the last break is added as a line of its own, so a
// record with three breaks gives four lines even if its last one is empty.
std::vector<std::string> Lines(const std::string& record) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at; (at = record.find('\n', start)) != std::string::npos; start = at + 1)
        lines.push_back(record.substr(start, at - start));
    lines.push_back(record.substr(start));
    return lines;
}

class SavesTest : public testing::FrameworkTest {};

TEST_F(SavesTest, AFirstStartCommitsTheFirstStartRecord) {
    // Created before the boot so that it also catches the "Initialized" line.
    engine::LogCapture log;
    MemorySaveService* backend = BootSaves("", true);
    EXPECT_EQ(Saves::instance.Get(), saves);
    EXPECT_TRUE(Saves::Initialized());

    Saves::Commit();
    ASSERT_EQ(backend->commits.size(), 1u);
    // The two line breaks after the integers enclose the empty float line. Both time stamps are
    // equal because they are taken from the same fixture clock.
    EXPECT_EQ(backend->stored, kFirstStartInts +
                                   "\n\nlt: 12/23/2026 9:05:07 AM | ft: 12/23/2026 9:05:07 AM | "
                                   "unlocked: 1a2a3a4a6 | \n" +
                                   kFirstStartFlags);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Fenn Saves: Initialized. Data: \n", "Fenn Saves: Saves commited."}));
    EXPECT_EQ(Saves::Int.size(), 17u);
    EXPECT_EQ(Saves::Bool.size(), 8u);
    EXPECT_EQ(Saves::String.size(), 3u);
    EXPECT_EQ(Saves::Float.size(), 0u);
}

class SavesLocales : public SavesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SavesLocales, ARestartReadsBackExactlyWhatWasCommitted) {
    // Set before the boot, because a first start writes its time stamps in the current locale's
    // format.
    ASSERT_TRUE(engine::Locale::SetCurrent(GetParam()));
    MemorySaveService* backend = BootSaves();
    Saves::Int[Key_Save::money].SetValue(-1234567);
    Saves::Bool[Key_Save::tutorial].SetValue(false);
    Saves::String[Key_Save::unlocked].SetValue("1a2a3a4a6a5");
    // Goes straight into the data table, as no float item is registered. The record must carry it
    // through the restart all the same.
    Saves::Data::Float.Set("speed", 0.75f);  // a float of another version rides along
    Saves::Commit();
    const std::string record = backend->stored;
    const std::string stamp = engine::Locale::Current().DateTimeToString(now);
    EXPECT_EQ(Lines(record).at(2), "lt: " + stamp + " | ft: " + stamp + " | unlocked: 1a2a3a4a6a5 | ");

    Restart();
    // Chosen again before the second boot, so that the float and the stamps are read in the format
    // they were written in.
    ASSERT_TRUE(engine::Locale::SetCurrent(GetParam()));
    // Two days on, a stamp taken anew could not equal the stored one, and the final comparison of
    // the records would fail.
    now = now.AddDays(2);
    engine::LogCapture log;
    backend = BootSaves(record);
    EXPECT_TRUE(log.Texts(engine::LogType::Error).empty());
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), -1234567);
    EXPECT_FALSE(Saves::Bool[Key_Save::tutorial].Value());
    EXPECT_EQ(Saves::String[Key_Save::first_time].Value(), stamp) << "a loaded stamp is not replaced";
    EXPECT_EQ(*Saves::Data::Float.Find("speed"), 0.75f);
    Saves::Commit();
    EXPECT_EQ(backend->stored, record);
}

INSTANTIATE_TEST_SUITE_P(Locales, SavesLocales, ::testing::Values("en-US", "ru-RU", "tr-TR"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name.erase(name.find('-'), 1);
                             return name;
                         });

TEST_F(SavesTest, ARecordMissingKeysKeepsItsValuesAndGainsTheRestAtTheEndOfTheirLine) {
    engine::LogCapture log;
    // Only three keys are given. They keep their places at the front of their lines, and the
    // absent ones follow in the order of a first start, so "test" comes after "level" here.
    MemorySaveService* backend = BootSaves("money: 50 | level: 3 | \n\n\nmusic: False | ", true);
    EXPECT_EQ(log.Texts().at(0),
              "Fenn Saves: Initialized. Data: \nmoney: 50 | level: 3 | \n\n\nmusic: False | ");
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), 50);
    EXPECT_FALSE(Saves::Bool[Key_Save::music].Value());

    Saves::Commit();
    const std::vector<std::string> lines = Lines(backend->stored);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(
        lines[0],
        "money: 50 | level: 3 | test: 0 | levelAmmo: 0 | levelDamage: 0 | levelReload: 0 | levelGun: 1 | "
        "roof_0: 0 | roof_1: 0 | roof_2: 0 | roof_3: 0 | roof_4: 0 | roof_5: 0 | roof_6: 0 | roof_7: 0 | "
        "roof_8: 0 | roof_9: 0 | ");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(
        lines[3],
        "music: False | ads: True | sound: True | vibration: True | tutorial: True | tutorialTrap: True | "
        "tutorialGun: True | showedReview: False | ");
}

TEST_F(SavesTest, KeysItDoesNotDefineStayThroughCommitsAndDelete) {
    // "ads" on the integer line is a stray entry: the boolean ads gets its default.
    MemorySaveService* backend = BootSaves("ads: 1 | old: 9 | money: 40 | \n\n\nextra: True | ");
    EXPECT_TRUE(Saves::Bool[Key_Save::ads_enabled].Value());
    // No Commit follows, so the lines read from the backend below were written by Delete itself.
    // Money goes back to 0, while "ads: 1" and "old: 9" on the integer line are left as they were
    // loaded.
    Saves::Delete();
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), 0);
    const std::vector<std::string> lines = Lines(backend->stored);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("ads: 1 | old: 9 | money: 0 | test: 0 | ")) << lines[0];
    EXPECT_TRUE(lines[3].starts_with("extra: True | ads: True | ")) << lines[3];
}

TEST_F(SavesTest, ADamagedRecordDoesNotHoldUpTheBoot) {
    engine::LogCapture log;
    // Has several faults at once, yet only one error line may be logged and the boot must still
    // finish, with money at its default.
    BootSaves("money: lots\x01 | | \n: \n");
    EXPECT_TRUE(Startup::loaded());
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), 0);
    EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
}

TEST_F(SavesTest, EveryWriteRaisesOnChangedAndNoneCommits) {
    MemorySaveService* backend = BootSaves();
    Saves::ItemInt& money = Saves::Int[Key_Save::money];
    int changes = 0;
    money.onChanged.Add([&] { ++changes; });
    money.SetValue(10);
    money.SetValue(10);
    EXPECT_EQ(changes, 2) << "the same value still notifies";
    // Find returns a null pointer for an absent key; the -1 turns that into an ordinary failed
    // comparison instead of a crash.
    EXPECT_EQ(Saves::Data::Int.Find("money") ? *Saves::Data::Int.Find("money") : -1, 10);
    EXPECT_TRUE(backend->commits.empty());
}

TEST_F(SavesTest, ACommitReportsTheBackendsAnswerToTheCallerThenToListenersThenToTheLog) {
    MemorySaveService* backend = BootSaves("", true);
    engine::LogCapture log;
    std::vector<std::string> calls;
    // Checks the order from inside the callback: the log must still be empty while listeners run.
    // The caller's own callback is placed ahead of them by the sequence collected in calls.
    Saves::onCommited->Add([&](bool success) {
        calls.push_back(std::string("listeners ") + (success ? "true" : "false"));
        EXPECT_TRUE(log.Texts().empty()) << "the log line comes last";
    });

    // Refuses just one commit, so the second one below succeeds without any value being set again.
    backend->failNextCommits = 1;
    Saves::Int[Key_Save::money].SetValue(300);
    Saves::Commit(
        [&](bool success) { calls.push_back(std::string("caller ") + (success ? "true" : "false")); });
    EXPECT_EQ(calls, (std::vector<std::string>{"caller false", "listeners false"}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Fenn Saves: Saves not commited."}));
    EXPECT_EQ(backend->stored, "");
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), 300) << "a failed commit keeps the values in memory";

    calls.clear();
    log.Clear();
    Saves::Commit();
    EXPECT_EQ(calls, (std::vector<std::string>{"listeners true"}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Fenn Saves: Saves commited."}));
    EXPECT_TRUE(backend->stored.starts_with("test: 0 | money: 300 | ")) << "the next commit writes them";
}

TEST_F(SavesTest, DeleteResetsEveryDefinedKeyWithoutRaisingTheItemsEvents) {
    MemorySaveService* backend = BootSaves("", true);
    Saves::Int[Key_Save::money].SetValue(99);
    // The roof keys are a common prefix plus a number; this one is the "roof_7" looked up further
    // down.
    Saves::Int[std::string(Key_Save::roof) + "7"].SetValue(4);
    Saves::Bool[Key_Save::tutorial].SetValue(false);
    int changes = 0;
    // Added after the values were changed, so the counter would show only events raised by Delete.
    Saves::Int[Key_Save::money].onChanged.Add([&] { ++changes; });
    int deleted = 0;
    Saves::onDeleted->Add([&] {
        ++deleted;
        // The resetting flag must already be down when listeners hear of the deletion.
        EXPECT_FALSE(Saves::reseting);
    });
    // Moves the clock from 9:05:07 to 10:05:07, so the stamps show whether Delete took the time
    // anew for both keys.
    now = now.AddSeconds(3600);

    engine::LogCapture log;
    Saves::Delete();
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), 0);
    EXPECT_EQ(Saves::Int["roof_7"].Value(), 0);
    EXPECT_TRUE(Saves::Bool[Key_Save::tutorial].Value());
    EXPECT_EQ(Saves::String[Key_Save::last_time].Value(), "12/23/2026 10:05:07 AM");
    EXPECT_EQ(Saves::String[Key_Save::first_time].Value(), "12/23/2026 10:05:07 AM");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(backend->stored, Saves::Data::Get());
    // The caller's callback (which logs the deletion) runs before the commit's own log line.
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Fenn Saves: Saves deleted.", "Fenn Saves: Saves commited."}));

    // The listener added before Delete still fires, which means that the item objects were kept
    // and not replaced.
    Saves::Int[Key_Save::money].SetValue(5);
    EXPECT_EQ(changes, 1) << "the registered items still work";
    EXPECT_EQ(Saves::Int.size(), 17u) << "Delete registers nothing new";
}

TEST_F(SavesTest, DeleteWithAFailingBackendStillRaisesOnDeleted) {
    MemorySaveService* backend = BootSaves("", true);
    backend->failNextCommits = 1;
    int deleted = 0;
    Saves::onDeleted->Add([&] { ++deleted; });
    engine::LogCapture log;
    Saves::Delete();
    EXPECT_EQ(deleted, 1);
    // The line "Saves deleted." is absent when the commit fails, although onDeleted is still
    // raised.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Fenn Saves: Saves not commited."}));
}

TEST_F(SavesTest, ACommitBeforeTheRecordIsLoadedWritesNothing) {
    MemorySaveService* backend = AddSaves();
    // Keeps the load unanswered, so the boot stays in the state before the record is known until
    // Complete is called.
    backend->completeAtOnce = false;
    backend->stored = "money: 700 | \n\n\n";
    {
        engine::BuildScope scene;
        engine::GameObject::Create("Startup")->AddComponent<Startup>()->_initializables = {saves};
    }
    Frames(3);
    EXPECT_FALSE(Saves::Initialized());

    engine::LogCapture log;
    // Starts as true, so the false below proves that the callback was called even though nothing
    // was written.
    bool answer = true;
    Saves::Commit([&](bool success) { answer = success; });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(backend->commits.empty()) << "an empty record would replace the stored one";
    EXPECT_EQ(
        log.Texts(engine::LogType::Error),
        (std::vector<std::string>{"Fenn Saves: Commit before the store has loaded its record; nothing was "
                                  "written."}));

    backend->Complete();
    EXPECT_TRUE(Saves::Initialized());
    // The stored 700 arrives intact, so the early commit neither replaced the record nor disturbed
    // the pending load.
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), 700);
}

TEST_F(SavesTest, LookingUpAKeyThatWasNeverRegisteredThrows) {
    EXPECT_THROW(Saves::Int[Key_Save::money], std::runtime_error) << "nothing is registered before the start";
    BootSaves();
    // Caught by hand rather than with EXPECT_THROW because the message is checked too. Money is
    // registered as an integer, and the tables are separate, so the boolean table does not know
    // it.
    try {
        Saves::Bool[Key_Save::money];
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Fenn Saves: No save item is registered under \"money\".");
    }
    // Find is the lookup for keys that may be absent: it returns null where the index operator
    // throws.
    EXPECT_EQ(Saves::Bool.Find("nope"), nullptr);
}

}  // namespace
}  // namespace Fenn
