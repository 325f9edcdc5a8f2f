/*
 * Checks calendar values to the millisecond: building them, arithmetic, the replaceable clock, and
 * text in the forms of several cultures. Most tests walk a table of cases and print the failing
 * input, so a new rule usually means a new row. Parsing and formatting go either through a named
 * culture fetched by Get or through the process-wide current one. Tests that change the current
 * culture or the clock hold a guard that resets the process state when they end.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Locale.h"
#include "engine/core/ProcessState.h"

using namespace engine;

namespace {

// The reset sits in a destructor so that it also runs when a failed ASSERT leaves the test body
// early. Otherwise a changed culture or clock would leak into later tests.
struct ResetProcessStateAtEnd {
    ~ResetProcessStateAtEnd() { ProcessState::ResetAll(); }
};

// A missing culture fails the test, and the invariant one is returned so that the reference stays
// valid. ASSERT cannot be used here, because it returns from the function without a value.
const Culture& Get(const char* name) {
    const Culture* culture = Locale::Find(name);
    EXPECT_NE(culture, nullptr) << name;
    return culture ? *culture : Locale::Invariant();
}

}  // namespace

TEST(DateTime, FieldsSurviveConstruction) {
    const DateTime value(2024, 2, 29, 23, 59, 58, 999);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 2);
    EXPECT_EQ(value.Day(), 29);
    EXPECT_EQ(value.Hour(), 23);
    EXPECT_EQ(value.Minute(), 59);
    EXPECT_EQ(value.Second(), 58);
    EXPECT_EQ(value.Millisecond(), 999);
    EXPECT_EQ(DateTime::MaxValue(), DateTime(9999, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(DateTime::MinValue(), DateTime(1, 1, 1));
}

TEST(DateTime, TryCreateRejectsImpossibleFields) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        bool valid;
    };
    // Century years are leap years only when divisible by 400, so 29 February exists in 2000 but
    // not in 1900. The other rows sit on or just outside a limit: months 1 to 12, the days of that
    // month, hours to 23, minutes and seconds to 59, milliseconds to 999 and years 1 to 9999.
    const Case cases[] = {
        {2024, 2, 29, 0, 0, 0, 0, true},    {2025, 2, 29, 0, 0, 0, 0, false},
        {2000, 2, 29, 0, 0, 0, 0, true},    {1900, 2, 29, 0, 0, 0, 0, false},
        {2026, 4, 31, 0, 0, 0, 0, false},   {2026, 12, 31, 0, 0, 0, 0, true},
        {2026, 0, 1, 0, 0, 0, 0, false},    {2026, 13, 1, 0, 0, 0, 0, false},
        {2026, 1, 0, 0, 0, 0, 0, false},    {2026, 1, 32, 0, 0, 0, 0, false},
        {2026, 1, 1, 24, 0, 0, 0, false},   {2026, 1, 1, -1, 0, 0, 0, false},
        {2026, 1, 1, 0, 60, 0, 0, false},   {2026, 1, 1, 0, 0, 60, 0, false},
        {2026, 1, 1, 0, 0, 0, 1000, false}, {2026, 1, 1, 0, 0, 0, -1, false},
        {0, 12, 31, 0, 0, 0, 0, false},     {10000, 1, 1, 0, 0, 0, 0, false},
        {1, 1, 1, 0, 0, 0, 0, true},        {9999, 12, 31, 23, 59, 59, 999, true},
    };
    for (const Case& c : cases) {
        const auto value =
            DateTime::TryCreate(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(value.has_value(), c.valid) << c.year << "-" << c.month << "-" << c.day << " " << c.hour
                                              << ":" << c.minute << ":" << c.second << "." << c.millisecond;
        if (value) {
            EXPECT_EQ(value->Day(), c.day);
        }
    }
}

TEST(DateTime, InvalidConstructionLogsAndGivesMinValue) {
    LogCapture log;
    // A constructor cannot return "no value" as TryCreate does, so bad fields give MinValue and a
    // logged message.
    const DateTime value(2025, 2, 29);
    EXPECT_EQ(value, DateTime::MinValue());
    EXPECT_TRUE(log.Contains("DateTime: 2025-02-29 00:00:00.000 is not a valid date and time"));
}

TEST(DateTime, ArithmeticAndComparison) {
    const DateTime leapEve(2024, 2, 28, 12, 0, 0);
    const DateTime march(2024, 3, 1, 12, 0, 0);
    // 29 February 2024 lies between the two, so noon to noon is two days; the reverse is -2 *
    // 86400 = -172800 s.
    EXPECT_EQ((march - leapEve).TotalDays(), 2.0);
    EXPECT_EQ((leapEve - march).TotalSeconds(), -172800.0);
    EXPECT_EQ(leapEve.AddDays(2), march);
    // The half second survives the carry through minute, hour, day, month and year.
    EXPECT_EQ(DateTime(2026, 12, 31, 23, 59, 59).AddSeconds(1.5), DateTime(2027, 1, 1, 0, 0, 0, 500));
    EXPECT_EQ(DateTime(2027, 1, 1).AddSeconds(-0.0004), DateTime(2027, 1, 1));  // rounds to the millisecond
    // -0.6 ms rounds to -1 ms and crosses into the old year, while the -0.4 ms above rounds to
    // zero.
    EXPECT_EQ(DateTime(2027, 1, 1).AddSeconds(-0.0006), DateTime(2026, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ((DateTime(2026, 1, 1, 0, 0, 1, 250) - DateTime(2026, 1, 1)).TotalMilliseconds(), 1250.0);
    EXPECT_LT(leapEve, march);
    EXPECT_GT(march, leapEve);
    EXPECT_LT(DateTime(2026, 1, 1, 0, 0, 0, 1), DateTime(2026, 1, 1, 0, 0, 1));
    EXPECT_EQ(DateTime(2026, 1, 1), DateTime(2026, 1, 1, 0, 0, 0, 0));
    // The whole range is 3,652,059 days less one millisecond, which needs a 64-bit count.
    EXPECT_EQ((DateTime::MaxValue() - DateTime::MinValue()).Milliseconds(), 315537897599999LL);
}

TEST(DateTime, AddSecondsOutOfRangeLogsAndClamps) {
    struct Case {
        DateTime start;
        double seconds;
        DateTime expected;
    };
    // Finite amounts stop at the nearer end of the range, however large they are. NaN and infinity
    // have no usable amount, so the start comes back unchanged; infinity does not become MaxValue.
    const Case cases[] = {
        {DateTime::MinValue(), -1.0, DateTime::MinValue()},
        {DateTime::MaxValue(), 0.001, DateTime::MaxValue()},
        {DateTime(2026, 1, 1), 1e300, DateTime::MaxValue()},
        {DateTime(2026, 1, 1), -1e300, DateTime::MinValue()},
        {DateTime(2026, 1, 1), std::numeric_limits<double>::quiet_NaN(), DateTime(2026, 1, 1)},
        {DateTime(2026, 1, 1), std::numeric_limits<double>::infinity(), DateTime(2026, 1, 1)},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case makes the count of one error belong to that case alone.
        LogCapture log;
        EXPECT_EQ(c.start.AddSeconds(c.seconds), c.expected) << c.seconds;
        EXPECT_EQ(log.Texts(LogType::Error).size(), 1u) << c.seconds;
    }
}

TEST(DateTime, NowProviderOverridesTheClockUntilReset) {
    ResetProcessStateAtEnd reset;
    const DateTime fixed(2026, 12, 23, 9, 5, 7);
    // The provider holds its own copy of the date, so it does not depend on the local variable
    // staying alive.
    DateTime::SetNowProvider([fixed] { return fixed; });
    EXPECT_EQ(DateTime::Now(), fixed);
    EXPECT_EQ(DateTime::Now().AddSeconds(90) - fixed, TimeSpan::FromMilliseconds(90'000));

    ProcessState::ResetAll();
    EXPECT_NE(DateTime::Now(), fixed);
    DateTime::SetNowProvider([fixed] { return fixed; });
    // A null provider brings back the machine clock, just as the full reset does.
    DateTime::SetNowProvider(nullptr);
    EXPECT_NE(DateTime::Now(), fixed);
}

TEST(DateTime, MachineNowWritesAndReadsBackToTheSecond) {
    const DateTime now = DateTime::Now();
    const auto back = DateTime::TryParse(now.ToString());
    ASSERT_TRUE(back.has_value()) << now.ToString();
    // The text drops the milliseconds and never rounds up, so the value read back is earlier by
    // less than one second.
    const double lost = (now - *back).TotalSeconds();  // only the milliseconds are not written
    EXPECT_GE(lost, 0.0);
    EXPECT_LT(lost, 1.0);
}

TEST(DateTime, GeneralFormRoundTripsInEveryCulture) {
    struct Case {
        const char* culture;
        DateTime value;
        const char* text;
    };
    // Each row is checked both ways: the value must write exactly this text, and the text must
    // read back as the value. Midnight is 12 AM and half past noon 12:30 PM on the 12-hour clock.
    // Years are padded to four digits, and whether days, months and hours get a leading zero
    // depends on the culture.
    const Case cases[] = {
        {"en-US", DateTime(2026, 12, 23, 9, 5, 7), "12/23/2026 9:05:07 AM"},
        {"ru-RU", DateTime(2026, 12, 23, 9, 5, 7), "23.12.2026 9:05:07"},
        {"tr-TR", DateTime(2026, 12, 23, 9, 5, 7), "23.12.2026 09:05:07"},
        {"", DateTime(2026, 12, 23, 9, 5, 7), "12/23/2026 09:05:07"},
        {"en-US", DateTime(2026, 1, 2, 0, 0, 0), "1/2/2026 12:00:00 AM"},
        {"en-US", DateTime(2026, 1, 2, 12, 30, 0), "1/2/2026 12:30:00 PM"},
        {"en-US", DateTime(2026, 1, 2, 23, 59, 59), "1/2/2026 11:59:59 PM"},
        {"en-US", DateTime(2024, 2, 29, 13, 0, 0), "2/29/2024 1:00:00 PM"},
        {"en-US", DateTime(1, 1, 1), "1/1/0001 12:00:00 AM"},
        {"ru-RU", DateTime(2026, 1, 2, 0, 0, 0), "02.01.2026 0:00:00"},
        {"ru-RU", DateTime(9999, 12, 31, 23, 59, 59), "31.12.9999 23:59:59"},
        {"tr-TR", DateTime(2026, 1, 2, 0, 0, 0), "02.01.2026 00:00:00"},
        {"", DateTime(2026, 1, 2, 13, 4, 5), "01/02/2026 13:04:05"},
    };
    for (const Case& c : cases) {
        const Culture& culture = Get(c.culture);
        EXPECT_EQ(culture.DateTimeToString(c.value), c.text);
        EXPECT_EQ(culture.TryParseDateTime(c.text), c.value) << c.culture << " '" << c.text << "'";
    }
}

TEST(DateTime, ParsingIsLenientOnFieldWidthsCaseAndBlanks) {
    struct Case {
        const char* culture;
        const char* text;
        DateTime expected;
    };
    // Written widths are exact, but reading accepts one or two digits, runs of blanks or tabs, and
    // AM or PM in either case. The culture still fixes the field order: "1.2.2026" in ru-RU is 1
    // February. On the 12-hour clock 9 pm becomes 21, 12 pm stays 12 and 12 AM becomes 0.
    const Case cases[] = {
        {"en-US", "  12/23/2026   9:05:07 pm ", DateTime(2026, 12, 23, 21, 5, 7)},
        {"en-US", "01/02/2026 09:05:07 am", DateTime(2026, 1, 2, 9, 5, 7)},
        {"en-US", "1/2/2026 9:5:7 Pm", DateTime(2026, 1, 2, 21, 5, 7)},
        {"en-US", "1/2/2026 12:00:00 pm", DateTime(2026, 1, 2, 12, 0, 0)},
        {"en-US", "1/2/2026\t12:00:00\tAM", DateTime(2026, 1, 2, 0, 0, 0)},
        {"ru-RU", "1.2.2026 09:05:07", DateTime(2026, 2, 1, 9, 5, 7)},
        {"tr-TR", "23.12.2026 9:5:7", DateTime(2026, 12, 23, 9, 5, 7)},
        {"", "1/2/2026 3:04:05", DateTime(2026, 1, 2, 3, 4, 5)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get(c.culture).TryParseDateTime(c.text), c.expected) << c.culture << " '" << c.text << "'";
    }
}

TEST(DateTime, ParsingFailsOnTextsThatDoNotFitTheCulture) {
    struct Case {
        const char* culture;
        const char* text;
    };
    // Separators, field count and the AM/PM mark must fit the culture exactly. A 12-hour clock
    // takes hours 1 to 12, so 0 and 13 fail, and a year needs exactly four digits. A non-breaking
    // space is not accepted as a blank. Its literal is split in two because a hex escape takes in
    // every hex digit after it, and the 9 of the hour would become part of it.
    const Case cases[] = {
        {"en-US", "23.12.2026 9:05:07"},  // another culture's text
        {"ru-RU", "12/23/2026 9:05:07 AM"},
        {"tr-TR", "12/23/2026 09:05:07"},
        {"en-US", "12/23/2026 9:05:07"},  // no AM/PM
        {"en-US", "12/23/2026 13:05:07 PM"},
        {"en-US", "12/23/2026 0:05:07 AM"},
        {"en-US", "12/23/2026 9:05:07 A"},
        {"en-US", "12/23/2026 9:05:07 AMX"},
        {"en-US", "12/23/2026 9:05:07AM"},
        {"en-US", "13/1/2026 9:05:07 AM"},
        {"en-US", "2/29/2025 1:00:00 AM"},
        {"en-US", "2/29/1900 1:00:00 AM"},
        {"en-US", "12/23/26 9:05:07 AM"},
        {"en-US", "12/23/02026 9:05:07 AM"},
        {"en-US", "123/1/2026 9:05:07 AM"},
        {"en-US", "12/23/2026"},
        {"ru-RU", "23.12.2026 24:00:00"},
        {"ru-RU", "23.12.2026 9:60:00"},
        {"ru-RU", "23.12.2026 9:00:60"},
        {"ru-RU", "31.04.2026 9:00:00"},
        {"ru-RU", "00.12.2026 9:00:00"},
        {"ru-RU", "23.12.2026 9:05"},
        {"ru-RU", "23.12.2026 9:05:07 extra"},
        {"ru-RU", "23.12.2026 9:05:07 AM"},
        {"ru-RU",
         "23.12.2026\xC2\xA0"
         "9:05:07"},
        {"ru-RU", "23.12.0000 9:05:07"},
        {"ru-RU", "-1.12.2026 9:05:07"},
        {"", "12/23/2026 9:05:07 AM"},
        {"", ""},
        {"en-US", "   "},
    };
    for (const Case& c : cases) {
        // Failure has to be an empty optional, since MinValue would look like a real date.
        EXPECT_EQ(Get(c.culture).TryParseDateTime(c.text), std::nullopt)
            << c.culture << " '" << c.text << "'";
    }
}

TEST(DateTime, ToStringAndTryParseUseTheCurrentCulture) {
    ResetProcessStateAtEnd reset;
    const DateTime value(2026, 12, 23, 9, 5, 7);
    ASSERT_TRUE(Locale::SetCurrent("tr-TR"));
    EXPECT_EQ(value.ToString(), "23.12.2026 09:05:07");
    EXPECT_EQ(DateTime::TryParse("23.12.2026 09:05:07"), value);
    // Text in another culture's form is refused; there is no fallback to a second culture.
    EXPECT_EQ(DateTime::TryParse("12/23/2026 9:05:07 AM"), std::nullopt);
}

TEST(TimeSpan, TotalsInEachUnit) {
    // 129,600,000 ms / 86,400,000 ms a day = 1.5. The totals are fractional and each covers the
    // whole span, not just one field of it.
    const TimeSpan span = TimeSpan::FromMilliseconds(129'600'000);  // a day and a half
    EXPECT_EQ(span.TotalDays(), 1.5);
    EXPECT_EQ(span.TotalSeconds(), 129600.0);
    EXPECT_EQ(span.TotalMilliseconds(), 129600000.0);
    EXPECT_LT(TimeSpan::FromMilliseconds(-1), TimeSpan());
}
