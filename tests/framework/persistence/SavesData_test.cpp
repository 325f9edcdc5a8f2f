/*
 * Tests the text record that Saves::Data writes and reads. A record has four lines, for integers,
 * floats, strings and booleans in that order, and each item is written as "key: value | ". Get
 * builds the text from the in-memory tables and Load replaces the tables with what it can parse,
 * logging at most one line about problems. SaveCreator then fills in the keys that are absent. The
 * tests cover exact round trips in several locales, damaged records and the wording of the log
 * line.
 */
#include "framework/persistence/SavesData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Locale.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/SaveCreator.h"
#include "framework/persistence/Saves.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

class SavesDataTest : public testing::FrameworkTest {
protected:
    static std::vector<std::string> Errors(const engine::LogCapture& log) {
        return log.Texts(engine::LogType::Error);
    }
};

// Floats compared bit for bit: the record must give back exactly what was stored.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class SavesDataRoundTrip : public SavesDataTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SavesDataRoundTrip, ACommittedRecordLoadsToTheSameTablesInTheSameOrder) {
    // The locale must be in place before anything is formatted, because both the date below and
    // the decimal separator of the floats depend on it.
    ASSERT_TRUE(engine::Locale::SetCurrent(GetParam()));
    const engine::Culture& culture = engine::Locale::Current();
    using Data = Saves::Data;
    // The keys are deliberately out of alphabetical order, so a table that sorted them would fail
    // the order check. INT_MIN and INT_MAX are the ends of the range that must still parse.
    for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{
             {"zeta", INT_MIN}, {"alpha", -1}, {"m", 0}, {"max", INT_MAX}})
        Data::Int.Set(key, value);
    // A third only survives if enough digits are written, and negative zero only if its sign is;
    // since -0.0f == 0.0f is true, the check further down compares bits.
    for (const auto& [key, value] : std::vector<std::pair<std::string, float>>{{"half", 1.5f},
                                                                               {"tiny", 1e-5f},
                                                                               {"neg", -0.25f},
                                                                               {"big", 3.4e38f},
                                                                               {"third", 1.0f / 3.0f},
                                                                               {"nz", -0.0f}})
        Data::Float.Set(key, value);
    // The value "a: b" contains the key separator, so an item must be split at its first ": " and
    // the rest left alone. The padded text shows that values are not trimmed.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"empty", ""},
             {"colon", "a: b"},
             {"date", culture.DateTimeToString(now)},
             {"utf8", "\xD0\x97\xD0\xBE\xD0\xBC\xD0\xB1\xD0\xB8 \xC3\x96\xC3\x96"},
             {"spaces", "  padded  "}})
        Data::String.Set(key, value);
    Data::Bool.Set("t", true);
    Data::Bool.Set("f", false);

    // These are copies, not references, because Load rebuilds the tables they are compared with.
    const auto ints = Data::Int.entries();
    const auto floats = Data::Float.entries();
    const auto texts = Data::String.entries();
    const auto flags = Data::Bool.entries();
    const std::string record = Data::Get();
    // With en-US this looks for "half: 1.5 | ", with ru-RU and tr-TR for "half: 1,5 | ".
    EXPECT_NE(record.find("half: 1" + std::string(culture.DecimalSeparator()) + "5 | "), std::string::npos)
        << "floats use the locale's decimal separator: " << record;

    engine::LogCapture log;
    Data::Load(record);
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(Data::Int.entries(), ints);
    EXPECT_EQ(Data::String.entries(), texts);
    EXPECT_EQ(Data::Bool.entries(), flags);
    // An assertion, not an expectation, so that the loop below cannot index past the end of a
    // shorter table.
    ASSERT_EQ(Data::Float.size(), floats.size());
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(Data::Float.entries()[i].first, floats[i].first);
        EXPECT_TRUE(SameBits(Data::Float.entries()[i].second, floats[i].second)) << floats[i].first;
    }
    EXPECT_EQ(Data::Get(), record);
}

INSTANTIATE_TEST_SUITE_P(Locales, SavesDataRoundTrip, ::testing::Values("en-US", "ru-RU", "tr-TR"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "en-US" becomes "enUS".
                             name.erase(name.find('-'), 1);
                             return name;
                         });

TEST_F(SavesDataTest, WritesEachItemWithATrailingSeparatorAndEmptyTablesAsEmptyLines) {
    // Relies on the fixture handing over empty tables. Four empty lines need three line breaks,
    // and no break follows the last line.
    EXPECT_EQ(Saves::Data::Get(), "\n\n\n");
    Saves::Data::Int.Set("a", 1);
    Saves::Data::Int.Set("b", -2);
    Saves::Data::Int.Set("a", 3);  // a set keeps the key's place
    Saves::Data::Bool.Set("c", true);
    EXPECT_EQ(Saves::Data::Get(), "a: 3 | b: -2 | \n\n\nc: True | ");

    engine::LogCapture log;
    for (const char* empty : {"", "\n\n\n"}) {
        Saves::Data::Load(empty);
        EXPECT_EQ(Saves::Data::Get(), "\n\n\n");
    }
    EXPECT_TRUE(log.Texts().empty());
}

// One input record and the state expected after loading it and applying the defaults. A key that
// is absent or rejected is expected at its default: 0 for money and level, true for music, and
// kDefaultUnlocked for unlocked.
struct RecordCase {
    const char* name;
    std::string record;
    int money;
    int level;
    bool music;
    std::string unlocked;
    std::string problem;  // the start of the logged first problem; empty: the record is well formed
};

class SavesDataRecords : public SavesDataTest, public ::testing::WithParamInterface<RecordCase> {};

// What can be read is loaded, SaveCreator defaults the rest, and one line is logged.
TEST_P(SavesDataRecords, LoadsWhatCanBeReadAndDefaultsTheRest) {
    const RecordCase& c = GetParam();
    engine::LogCapture log;
    Saves::Data::Load(c.record);
    // Registers the items as well as adding missing keys; without it the lookups by key below
    // would throw.
    SaveCreator::Create(nullptr);

    if (c.problem.empty()) {
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(log.Texts().empty()) << log.Texts().front();
    } else {
        ASSERT_EQ(Errors(log).size(), 1u);
        const std::string expected = "Fenn Saves: The stored record does not follow the format (";
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(Errors(log)[0].rfind(expected, 0), 0u) << Errors(log)[0];
        EXPECT_NE(Errors(log)[0].find("first: " + c.problem), std::string::npos) << Errors(log)[0];
        EXPECT_TRUE(Errors(log)[0].ends_with(". What could be read is kept; the rest takes its defaults."));
    }
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), c.money);
    EXPECT_EQ(Saves::Int[Key_Save::level].Value(), c.level);
    EXPECT_EQ(Saves::Bool[Key_Save::music].Value(), c.music);
    EXPECT_EQ(Saves::String[Key_Save::unlocked].Value(), c.unlocked);

    // Whatever was loaded commits to a well-formed record that reads back unchanged.
    log.Clear();
    // Holds for the damaged records too: a rejected piece must leave nothing in the tables that
    // would spoil the next record.
    const std::string record = Saves::Data::Get();
    Saves::Data::Load(record);
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(Saves::Data::Get(), record);
}

const std::string kDefaultUnlocked = "1a2a3a4a6";

// Items are cut at " | ", which explains several rows. "money: 5 |  | level: 3" yields an empty
// second item, and with Windows line ends the "\r" left after the last separator counts as an item
// without a pair. A text ending in a bar is refused because it could not be read back: "1a2 |"
// would be written as "unlocked: 1a2 | | " and cut after "1a2". The binary row passes its length
// of 3 because the literal starts with a zero byte.
INSTANTIATE_TEST_SUITE_P(
    Records, SavesDataRecords,
    ::testing::Values(
        RecordCase{"LenientNumbersAndBooleans", "money: +7 | level:  -2 | \n\n\nmusic: fALSE | ", 7, -2,
                   false, kDefaultUnlocked, ""},
        RecordCase{"NoTrailingSeparator", "money: 5\n\nunlocked: 1a2\nmusic: False", 5, 0, false, "1a2", ""},
        RecordCase{"ColonInsideAText", "\n\nunlocked: a: b | \n", 0, 0, true, "a: b", ""},
        RecordCase{"FewerLines", "money: 5 | level: 2 | ", 5, 2, true, kDefaultUnlocked,
                   "it has 1 line instead of 4"},
        RecordCase{"MoreLines", "money: 5 | \n\n\nmusic: False | \nlevel: 3 | ", 5, 0, false,
                   kDefaultUnlocked, "it has 5 lines; those after the fourth are ignored"},
        RecordCase{"PieceWithoutPairSeparator", "money: 5 | garbage | level: 3 | \n\n\n", 5, 3, true,
                   kDefaultUnlocked, "line 1, item 2: no \": \" between key and value"},
        RecordCase{"IntegerThatDoesNotParse", "money: five | level: 3 | \n\n\n", 0, 3, true, kDefaultUnlocked,
                   "line 1, item 1: the value of \"money\" is not a valid integer"},
        RecordCase{"IntegerOutOfRange", "level: 1 | money: 99999999999 | \n\n\n", 0, 1, true,
                   kDefaultUnlocked, "line 1, item 2: the value of \"money\" is not a valid integer"},
        RecordCase{"DecimalOnTheIntegerLine", "money: 2.5 | \n\n\n", 0, 0, true, kDefaultUnlocked,
                   "line 1, item 1: the value of \"money\" is not a valid integer"},
        RecordCase{"BooleanThatDoesNotParse", "\n\n\nsound: False | music: no | ", 0, 0, true,
                   kDefaultUnlocked, "line 4, item 2: the value of \"music\" is not a valid boolean"},
        RecordCase{"KeyTwiceInALine", "money: 5 | money: 7 | \n\n\n", 5, 0, true, kDefaultUnlocked,
                   "line 1, item 2: the key \"money\" appears again; the first value is kept"},
        RecordCase{"StrayEmptyItem", "money: 5 |  | level: 3 | \n\n\n", 5, 3, true, kDefaultUnlocked,
                   "line 1, item 2: empty item"},
        RecordCase{"TextEndingInTheSeparatorsBar", "\n\nunlocked: 1a2 |\n", 0, 0, true, kDefaultUnlocked,
                   "line 3, item 1: the text of \"unlocked\" runs into the \" | \" separator"},
        RecordCase{"TextThatIsTheSeparatorsBar", "\n\nlt: x | unlocked: |\n", 0, 0, true, kDefaultUnlocked,
                   "line 3, item 2: the text of \"unlocked\" runs into the \" | \" separator"},
        RecordCase{"WindowsLineEnds", "money: 5 | \r\n\r\n\r\nmusic: False | ", 5, 0, false, kDefaultUnlocked,
                   "line 1, item 2: no \": \" between key and value"},
        RecordCase{"BinaryGarbage", std::string("\0\x01\xff", 3), 0, 0, true, kDefaultUnlocked,
                   "it has 1 line instead of 4"},
        RecordCase{"OnlyLineBreaks", "\n\n\n\n\n", 0, 0, true, kDefaultUnlocked,
                   "it has 6 lines; those after the fourth are ignored"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavesDataTest, CountsEveryProblemAndNamesTheFirstInOneLine) {
    engine::LogCapture log;
    // The four problems are "a" without a value, "x" not being an integer, the second valid "b",
    // and "maybe" not being a boolean. The failed "b: x" does not claim the key, so "b: 1" is
    // accepted and "b: 2" is the duplicate.
    Saves::Data::Load("a | b: x | b: 1 | b: 2\n\n\nc: maybe | ");
    ASSERT_EQ(Errors(log).size(), 1u);
    EXPECT_EQ(Errors(log)[0],
              "Fenn Saves: The stored record does not follow the format (4 problems; first: line 1, item 1: "
              "no \": \" "
              "between key and value). What could be read is kept; the rest takes its defaults.");
    EXPECT_EQ(Saves::Data::Get(), "b: 1 | \n\n\n");
}

TEST_F(SavesDataTest, KeysInTheLogAreShortenedAndFreeOfControlCharacters) {
    engine::LogCapture log;
    // The key has 62 characters. The log shows the first 40, "a", a question mark for the control
    // character and 38 times "k", followed by three dots.
    Saves::Data::Load("a\x01" + std::string(60, 'k') + ": x | \n\n\n");
    ASSERT_EQ(Errors(log).size(), 1u);
    EXPECT_NE(Errors(log)[0].find("\"a?" + std::string(38, 'k') + "...\" is not a valid integer"),
              std::string::npos)
        << Errors(log)[0];
}

}  // namespace
}  // namespace Fenn
