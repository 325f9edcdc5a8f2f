/*
 * Checks how numbers and dates turn into text and back under four cultures, and how the
 * process-wide current culture is chosen, changed and reset. Most tests are tables of cases looked
 * up by culture name; the number tests write a value, parse the text again and compare bits, so a
 * lost digit or sign shows. Tests that change the current culture hold a guard that resets process
 * state on leaving, because later tests in the same process would otherwise inherit the change.
 * The last test feeds random texts to the parsers and demands that whatever they accept survives a
 * round trip.
 */
#include "engine/core/Locale.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"

using namespace engine;

namespace {

// The empty name selects the invariant culture.
constexpr const char* kCultureNames[] = {"en-US", "ru-RU", "tr-TR", ""};

// An unknown name records a failure and falls back to the invariant culture, so the caller can go
// on without a null check.
const Culture& Get(const char* name) {
    const Culture* culture = Locale::Find(name);
    EXPECT_NE(culture, nullptr) << name;
    return culture ? *culture : Locale::Invariant();
}

// Puts the process back to its starting state whatever the test changed.
struct ResetProcessStateAtEnd {
    // Done in a destructor so that it also runs when a failed ASSERT leaves the test early.
    ~ResetProcessStateAtEnd() { ProcessState::ResetAll(); }
};

// The en-US text with the culture's decimal separator; no expected text uses groups.
std::string InCulture(std::string enUsText, const Culture& culture) {
    // Only the decimal point changes: "0.1" becomes "0,1", while "1E+15" and "Infinity" stay as
    // they are. This holds only for texts without groups, whose separators would need swapping as
    // well.
    if (culture.DecimalSeparator() == ",") {
        for (char& c : enUsText) c = c == '.' ? ',' : c;
    }
    return enUsText;
}

// Gives the invariant culture a visible word in failure messages, where its empty name would show
// nothing.
std::string Label(const Culture& culture) {
    return culture.Name().empty() ? std::string("invariant") : std::string(culture.Name());
}

}  // namespace

// ---- current culture ----

TEST(Locale, CurrentStartsAsEnUsAndResetReturnsToIt) {
    ResetProcessStateAtEnd reset;
    EXPECT_EQ(Locale::Current().Name(), "en-US");
    // Compares addresses: the default is the shared en-US object itself, not a copy with the same
    // name.
    EXPECT_EQ(&Locale::Current(), &Locale::EnUs());

    ASSERT_TRUE(Locale::SetCurrent("ru-RU"));
    EXPECT_EQ(Locale::Current().Name(), "ru-RU");
    EXPECT_EQ(Locale::Current().FloatToString(1.5f), "1,5");
    // ToString takes no culture here and so follows the current one. Day 23 cannot be a month,
    // which makes the order of the fields plain.
    EXPECT_EQ(DateTime(2026, 12, 23, 9, 5, 7).ToString(), "23.12.2026 9:05:07");

    ProcessState::ResetAll();
    EXPECT_EQ(Locale::Current().Name(), "en-US");
    // The same value after the reset: month first, on a twelve-hour clock with AM.
    EXPECT_EQ(DateTime(2026, 12, 23, 9, 5, 7).ToString(), "12/23/2026 9:05:07 AM");
}

TEST(Locale, SetCurrentMatchesNamesInAnyCaseAndEmptyIsInvariant) {
    ResetProcessStateAtEnd reset;
    ASSERT_TRUE(Locale::SetCurrent("TR-tr"));
    // The culture reports its own spelling of the name, not the one it was asked for.
    EXPECT_EQ(Locale::Current().Name(), "tr-TR");
    ASSERT_TRUE(Locale::SetCurrent(""));
    EXPECT_EQ(&Locale::Current(), &Locale::Invariant());
}

TEST(Locale, SetCurrentRejectsUnknownNamesAndKeepsTheCurrentCulture) {
    ResetProcessStateAtEnd reset;
    ASSERT_TRUE(Locale::SetCurrent("ru-RU"));
    // Near misses: no region, an underscore, a trailing space. Names are neither trimmed nor
    // completed, and the underscore form is accepted only from the environment variables tested
    // below.
    for (const char* name : {"xx-XX", "ru", "en_US", "ru-RU "}) {
        // A fresh capture for each name, so the count of one error belongs to this name alone.
        LogCapture log;
        EXPECT_FALSE(Locale::SetCurrent(name)) << name;
        ASSERT_EQ(log.Texts(LogType::Error).size(), 1u) << name;
        // The message must quote the name exactly as given; the quotes are what make a trailing
        // space visible.
        EXPECT_NE(log.Texts(LogType::Error)[0].find(std::string("'") + name + "'"), std::string::npos);
        EXPECT_EQ(Locale::Current().Name(), "ru-RU");
    }
    EXPECT_EQ(Locale::Find("xx-XX"), nullptr);
}

TEST(Locale, TheSystemCultureComesFromTheFirstSetLocaleVariable) {
    struct Case {
        const char* lcAll;
        const char* lcNumeric;
        const char* lcTime;
        const char* lang;
        const char* expected;
    };
    // The variables count in the order of the columns. In the row with three of them set,
    // LC_NUMERIC gives ru-RU although LC_TIME and LANG name other cultures; in the next, LC_ALL
    // beats both LC_NUMERIC and LANG. An encoding suffix such as ".UTF-8" is ignored, letter case
    // does not matter, and "C" or an unsupported language ends up as en-US.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en-US"},
        {nullptr, nullptr, nullptr, "ru_RU.UTF-8", "ru-RU"},
        {nullptr, nullptr, nullptr, "tr_TR", "tr-TR"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "en-US"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "en-US"},
        {nullptr, nullptr, "tr_TR.UTF-8", "ru_RU.UTF-8", "tr-TR"},
        {nullptr, "ru_RU.UTF-8", "tr_TR.UTF-8", "en_US.UTF-8", "ru-RU"},
        {"en_US.UTF-8", "ru_RU.UTF-8", nullptr, "tr_TR.UTF-8", "en-US"},
        {"", nullptr, nullptr, "RU_ru", "ru-RU"},  // an empty variable counts as unset
    };
    // Same order as the values array in the loop below, because both are read with one index.
    const char* names[] = {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // Copied into a string because setenv may invalidate the pointer that getenv returned. An
        // empty optional means the variable was not set, which differs from set but empty.
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    ResetProcessStateAtEnd reset;
    for (const Case& c : cases) {
        const char* values[] = {c.lcAll, c.lcNumeric, c.lcTime, c.lang};
        // The last argument of 1 overwrites an existing value. A null in the table removes the
        // variable, so nothing from the previous case or the user's shell shines through.
        for (int i = 0; i < 4; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(Locale::SystemCultureName(), c.expected) << (c.lang ? c.lang : "(no LANG)");
        // SystemCultureName only reports the name; this call makes that culture the current one.
        Locale::UseSystemCulture();
        EXPECT_EQ(Locale::Current().Name(), c.expected);
    }
    // The environment belongs to the whole process, so it goes back as it was, and variables that
    // were unset are removed again. The loop uses EXPECT and not ASSERT, so a mismatch does not
    // skip this line.
    for (int i = 0; i < 4; ++i) saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

TEST(Locale, FixedCulturesIgnoreTheCurrentOne) {
    ResetProcessStateAtEnd reset;
    ASSERT_TRUE(Locale::SetCurrent("ru-RU"));
    // Under the current ru-RU the comma would be the decimal separator and the dollar sign would
    // be refused, so this passes only if en-US uses its own data.
    EXPECT_EQ(Locale::EnUs().TryParseDouble("$1,234.5", NumberStyle::Any), 1234.5);
    EXPECT_EQ(Locale::Invariant().DoubleToString(0.25), "0.25");
    // January 2: the invariant pattern is month first like en-US, but with padded fields and a
    // 24-hour clock.
    EXPECT_EQ(Locale::Invariant().DateTimeToString(DateTime(2026, 1, 2, 3, 4, 5)), "01/02/2026 03:04:05");
}

TEST(Locale, CultureData) {
    struct Case {
        const char* name;
        const char* decimal;
        const char* group;
        const char* shortDate;
        const char* longTime;
    };
    // Separators are strings, not single characters: the ru-RU group separator is a no-break
    // space, two bytes in UTF-8. The patterns differ in padding too: "M/d" writes 1/2 where
    // "MM/dd" writes 01/02, and "H" writes 9 where "HH" writes 09.
    const Case cases[] = {
        {"en-US", ".", ",", "M/d/yyyy", "h:mm:ss tt"},
        {"ru-RU", ",", "\xC2\xA0", "dd.MM.yyyy", "H:mm:ss"},
        {"tr-TR", ",", ".", "dd.MM.yyyy", "HH:mm:ss"},
        {"", ".", ",", "MM/dd/yyyy", "HH:mm:ss"},
    };
    for (const Case& c : cases) {
        const Culture& culture = Get(c.name);
        EXPECT_EQ(culture.DecimalSeparator(), c.decimal) << c.name;
        EXPECT_EQ(culture.GroupSeparator(), c.group) << c.name;
        EXPECT_EQ(culture.NegativeSign(), "-") << c.name;
        EXPECT_EQ(culture.ShortDatePattern(), c.shortDate) << c.name;
        EXPECT_EQ(culture.LongTimePattern(), c.longTime) << c.name;
    }
}

// ---- integers ----

TEST(Locale, IntegersWritePlainDigitsInEveryCulture) {
    // Integers are written without group separators, so one set of texts holds for each culture.
    for (const char* name : kCultureNames) {
        const Culture& culture = Get(name);
        EXPECT_EQ(culture.IntToString(0), "0");
        EXPECT_EQ(culture.IntToString(-1234567), "-1234567");
        // The magnitude 2147483648 does not fit in 32 bits, so this value cannot be written by
        // negating it first.
        EXPECT_EQ(culture.IntToString(std::numeric_limits<std::int32_t>::min()), "-2147483648");
        EXPECT_EQ(culture.LongToString(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
        EXPECT_EQ(culture.LongToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    }
}

TEST(Locale, TryParseIntIntegerStyle) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    // The Integer style allows white space around the number and one sign directly before the
    // digits, nothing else. Leading zeros don't mean octal: "007" is 7. A value one past either
    // end of the range fails; it neither wraps nor sticks at the limit. The no-break space is not
    // white space here, not even in ru-RU where it separates groups. That literal is split in two
    // because a hex escape would otherwise swallow the 5 as another digit.
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {" +42 ", 42},
        {"\t-7\r\n", -7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"- 5", std::nullopt},
        {"--5", std::nullopt},
        {"5-", std::nullopt},
        {"5 5", std::nullopt},
        {"1,000", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"(5)", std::nullopt},
        {"$5", std::nullopt},
        {"0x10", std::nullopt},
        {"\xC2\xA0"
         "5",
         std::nullopt},
    };
    // None of these texts depends on a separator being accepted, so the same results are expected
    // in each culture.
    for (const char* name : kCultureNames) {
        for (const Case& c : cases) {
            EXPECT_EQ(Get(name).TryParseInt(c.text), c.expected) << Label(Get(name)) << " '" << c.text << "'";
        }
    }
}

TEST(Locale, TryParseLongCoversTheFullRange) {
    const Culture& culture = Locale::EnUs();
    EXPECT_EQ(culture.TryParseLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(culture.TryParseLong("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // One past the limit on either side is refused instead of wrapping to the other end.
    EXPECT_EQ(culture.TryParseLong("9223372036854775808"), std::nullopt);
    EXPECT_EQ(culture.TryParseLong("-9223372036854775809"), std::nullopt);
    EXPECT_EQ(culture.TryParseLong(" 4294967296 "), 4294967296LL);
    EXPECT_EQ(culture.TryParseLong("-9223372036854775808", NumberStyle::Any),
              std::numeric_limits<std::int64_t>::min());
    // A whole number, but above the limit of about 9.22E18, so the range is checked after the
    // exponent has been applied.
    EXPECT_EQ(culture.TryParseLong("9.3E18", NumberStyle::Any), std::nullopt);
}

TEST(Locale, TryParseIntAnyStyleNeedsAWholeNumber) {
    struct Case {
        const char* culture;
        const char* text;
        std::optional<std::int32_t> expected;
    };
    // What counts is the value after the exponent, not the look of the text: "1.2E1" is 12, while
    // "1.00e-2" is 0.01 and fails. "-2.147483648e9" is exactly the smallest int, and a zero stays
    // zero whatever its exponent. Separators follow the culture: "12.0" is 12 in en-US but fails
    // in ru-RU, and "1.000" is 1000 in tr-TR.
    const Case cases[] = {
        {"en-US", "12.0", 12},
        {"en-US", "12.000", 12},
        {"en-US", "12.5", std::nullopt},
        {"en-US", "0.000", 0},
        {"en-US", "1.00e-2", std::nullopt},
        {"en-US", "1,000", 1000},
        {"en-US", "(12)", -12},
        {"en-US", "$12", 12},
        {"en-US", "12-", -12},
        {"en-US", "1.2E1", 12},
        {"en-US", "1e3", 1000},
        {"en-US", "1e10", std::nullopt},
        {"en-US", "2147483647.0", 2147483647},
        {"en-US", "2147483648.0", std::nullopt},
        {"en-US", "-2.147483648e9", std::numeric_limits<std::int32_t>::min()},
        {"en-US", "0e999999999999", 0},
        {"ru-RU", "12,0", 12},
        {"ru-RU", "12.0", std::nullopt},
        {"ru-RU", "1 000", 1000},
        {"ru-RU", "1,5", std::nullopt},
        {"tr-TR", "1.000", 1000},
        {"tr-TR", "12,0", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get(c.culture).TryParseInt(c.text, NumberStyle::Any), c.expected)
            << c.culture << " '" << c.text << "'";
    }
}

// ---- floats ----

TEST(Locale, FloatToStringWritesShortestTextThatRoundTrips) {
    struct Case {
        float value;
        const char* enUs;
    };
    // Plain digits are used from 0.0001 up to below 1E+15, and the exponent form outside that
    // range, with a sign and at least two exponent digits. Only as many digits appear as are
    // needed to find the same float again: a third takes eight, and the smallest denormal, about
    // 1.4E-45, needs just "1E-45".
    const Case cases[] = {
        {0.1f, "0.1"},
        {1e-5f, "1E-05"},
        {1.5e-5f, "1.5E-05"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {1e15f, "1E+15"},
        {1e14f, "100000000000000"},
        {123456.7f, "123456.7"},
        {-0.5f, "-0.5"},
        {1 / 3.0f, "0.33333334"},
        {-1e20f, "-1E+20"},
        {16777216.0f, "16777216"},
        {1.0f, "1"},
        {100.0f, "100"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::lowest(), "-3.4028235E+38"},
        {std::numeric_limits<float>::min(), "1.1754944E-38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const char* name : kCultureNames) {
        const Culture& culture = Get(name);
        for (const Case& c : cases) {
            const std::string text = culture.FloatToString(c.value);
            EXPECT_EQ(text, InCulture(c.enUs, culture)) << Label(culture);
            const std::optional<float> back = culture.TryParseFloat(text);
            // ASSERT, because the next check dereferences the result.
            ASSERT_TRUE(back.has_value()) << Label(culture) << " '" << text << "'";
            // Compared as bits because == would accept 0 for -0 and would reject NaN against
            // itself.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(c.value))
                << Label(culture) << " '" << text << "'";
        }
    }
}

TEST(Locale, DoubleToStringWritesShortestTextThatRoundTrips) {
    struct Case {
        double value;
        const char* enUs;
    };
    // The same rules at double precision: 0.1 + 0.2 needs 17 digits to stay distinct from 0.3, and
    // 999999999999999 is the last whole number before 1E+15 switches to the exponent form.
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1 / 3.0, "0.3333333333333333"},
        {1e15, "1E+15"},
        {999999999999999.0, "999999999999999"},
        {1e-5, "1E-05"},
        {-2.5e-7, "-2.5E-07"},
        {-1e100, "-1E+100"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
    };
    for (const char* name : kCultureNames) {
        const Culture& culture = Get(name);
        for (const Case& c : cases) {
            const std::string text = culture.DoubleToString(c.value);
            EXPECT_EQ(text, InCulture(c.enUs, culture)) << Label(culture);
            const std::optional<double> back = culture.TryParseDouble(text);
            ASSERT_TRUE(back.has_value()) << Label(culture) << " '" << text << "'";
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(c.value)) << text;
        }
    }
}

TEST(Locale, RandomFloatsAndDoublesRoundTripExactlyInEveryCulture) {
    // A fixed seed, so a failing value turns up again on the next run. The generator is not
    // restarted for each culture, so each one sees different values.
    std::mt19937_64 random(12345);
    for (const char* name : kCultureNames) {
        const Culture& culture = Get(name);
        for (int i = 0; i < 20000; ++i) {
            // One draw serves both types: the low 32 bits as a float, all 64 as a double. Random
            // bit patterns spread over the whole exponent range, which random numbers from an
            // interval would not.
            const std::uint64_t bits = random();
            const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
            const double d = std::bit_cast<double>(bits);
            // NaN is left out because its text says only "NaN" and cannot bring back the same
            // bits.
            if (!std::isnan(f)) {
                const std::string text = culture.FloatToString(f);
                const auto back = culture.TryParseFloat(text);
                // ASSERT stops at the first bad value instead of reporting up to thousands of
                // them, and testing back first keeps an empty result from being dereferenced.
                ASSERT_TRUE(back && std::bit_cast<std::uint32_t>(*back) == std::bit_cast<std::uint32_t>(f))
                    << Label(culture) << " '" << text << "'";
            }
            if (!std::isnan(d)) {
                const std::string text = culture.DoubleToString(d);
                const auto back = culture.TryParseDouble(text);
                ASSERT_TRUE(back && std::bit_cast<std::uint64_t>(*back) == std::bit_cast<std::uint64_t>(d))
                    << Label(culture) << " '" << text << "'";
            }
        }
    }
}

TEST(Locale, TryParseFloatByCultureAndStyle) {
    constexpr auto kFail = std::nullopt;
    struct Case {
        const char* culture;
        const char* text;
        NumberStyle style;
        std::optional<double> expected;
    };
    // Float allows outer white space, a leading sign, groups, a decimal separator and an exponent;
    // Any adds a currency sign, parentheses and a trailing sign. A group separator must stand
    // between digits, so "1,5" is 15 in en-US but ",5", "5," and "5,.5" fail. Parentheses mean
    // negative and exclude another sign, and one currency sign may stand on either side, but it
    // must be the culture's own. In ru-RU an ordinary space also separates groups, while en-US
    // refuses it.
    const Case cases[] = {
        {"en-US", "1.5", NumberStyle::Float, 1.5},
        {"en-US", " -1.5e3 ", NumberStyle::Float, -1500},
        {"en-US", "+.5", NumberStyle::Float, 0.5},
        {"en-US", "5.", NumberStyle::Float, 5},
        {"en-US", "2E+2", NumberStyle::Float, 200},
        {"en-US", "1,000.5", NumberStyle::Float, 1000.5},
        {"en-US", "1,5", NumberStyle::Float, 15},  // groups are not counted, only placed between digits
        {"en-US", ",5", NumberStyle::Float, kFail},
        {"en-US", "5,", NumberStyle::Float, kFail},
        {"en-US", "5,.5", NumberStyle::Float, kFail},
        {"en-US", "1.5", NumberStyle::Integer, kFail},
        {"en-US", "1,000", NumberStyle::Integer, kFail},
        {"en-US", "1 000", NumberStyle::Float, kFail},
        {"en-US", "1.2.3", NumberStyle::Float, kFail},
        {"en-US", "1..2", NumberStyle::Float, kFail},
        {"en-US", ".", NumberStyle::Float, kFail},
        {"en-US", "1e", NumberStyle::Float, kFail},
        {"en-US", "1e+", NumberStyle::Float, kFail},
        {"en-US", "1e5.5", NumberStyle::Float, kFail},
        {"en-US", "e5", NumberStyle::Float, kFail},
        {"en-US", "- 1", NumberStyle::Float, kFail},
        {"en-US", "(5)", NumberStyle::Float, kFail},
        {"en-US", "$5", NumberStyle::Float, kFail},
        {"en-US", "5-", NumberStyle::Float, kFail},
        {"ru-RU", "1,5", NumberStyle::Float, 1.5},
        {"ru-RU", "1.5", NumberStyle::Float, kFail},
        {"ru-RU",
         "1\xC2\xA0"
         "000,5",
         NumberStyle::Float, 1000.5},
        {"ru-RU", "1 000,5", NumberStyle::Float, 1000.5},
        {"ru-RU", " -1,5E-05 ", NumberStyle::Float, -1.5e-5},
        {"ru-RU", "1\xC2\xA0", NumberStyle::Float, kFail},
        {"ru-RU", "1,000.5", NumberStyle::Float, kFail},
        {"tr-TR", "1,5", NumberStyle::Float, 1.5},
        {"tr-TR", "1.000,5", NumberStyle::Float, 1000.5},
        {"tr-TR", "1.5", NumberStyle::Float, 15},  // the point is tr-TR's group separator
        {"", "1,000.5", NumberStyle::Float, 1000.5},
        {"", "1,5", NumberStyle::Float, 15},
        {"en-US", "$1,234.50", NumberStyle::Any, 1234.5},
        {"en-US", " $ 12 ", NumberStyle::Any, 12},
        {"en-US", "-$5", NumberStyle::Any, -5},
        {"en-US", "$-5", NumberStyle::Any, -5},
        {"en-US", "5$", NumberStyle::Any, 5},
        {"en-US", "(5)", NumberStyle::Any, -5},
        {"en-US", "($1,000.25)", NumberStyle::Any, -1000.25},
        {"en-US", "5-", NumberStyle::Any, -5},
        {"en-US", "(5", NumberStyle::Any, kFail},
        {"en-US", "5)", NumberStyle::Any, kFail},
        {"en-US", "-(5)", NumberStyle::Any, kFail},
        {"en-US", "(-5)", NumberStyle::Any, kFail},
        {"en-US", "-5-", NumberStyle::Any, kFail},
        {"en-US", "$$5", NumberStyle::Any, kFail},
        {"en-US", "$5$", NumberStyle::Any, kFail},
        {"ru-RU", "5 \xE2\x82\xBD", NumberStyle::Any, 5},
        {"ru-RU", "$5", NumberStyle::Any, kFail},
    };
    for (const Case& c : cases) {
        const Culture& culture = Get(c.culture);
        const std::optional<double> asDouble = culture.TryParseDouble(c.text, c.style);
        const std::optional<float> asFloat = culture.TryParseFloat(c.text, c.style);
        EXPECT_EQ(asDouble, c.expected) << c.culture << " '" << c.text << "'";
        // The float parser must accept and refuse the same texts, and give the table's value
        // narrowed to float.
        EXPECT_EQ(asFloat, c.expected ? std::optional<float>(static_cast<float>(*c.expected)) : std::nullopt)
            << c.culture << " '" << c.text << "'";
    }
}

TEST(Locale, TryParseFloatReadsNonFiniteWords) {
    for (const char* name : kCultureNames) {
        const Culture& culture = Get(name);
        // A failed parse becomes 0, which is not NaN, so the check fails properly. Surrounding
        // spaces and letter case don't matter for these words.
        EXPECT_TRUE(std::isnan(culture.TryParseFloat(" nan ").value_or(0)));
        EXPECT_EQ(culture.TryParseFloat("Infinity"), std::numeric_limits<float>::infinity());
        EXPECT_EQ(culture.TryParseFloat("+INFINITY"), std::numeric_limits<float>::infinity());
        EXPECT_EQ(culture.TryParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
        // The words must be complete, with nothing after them and no gap behind the sign; NaN
        // takes no minus.
        for (const char* text : {"Inf", "-NaN", "Infinityx", "- Infinity", "NaN1"}) {
            EXPECT_EQ(culture.TryParseFloat(text), std::nullopt) << text;
        }
        // The style applies to these words as well: "-Infinity" parses under the default style but
        // not with AllowDecimalPoint alone.
        EXPECT_EQ(culture.TryParseFloat("-Infinity", NumberStyle::AllowDecimalPoint), std::nullopt);
    }
}

TEST(Locale, TryParseFloatOutsideTheRange) {
    const Culture& culture = Locale::EnUs();
    // The digits alone are 1e-400, too small for a double, and the exponent alone is too large for
    // one. Only a parser that combines the two before it judges the range gets 1.
    const std::string tinyTimesHuge = "0." + std::string(399, '0') + "1e400";  // 1, written the long way
    // Far more digits than a double can hold, with the last one much too small to change the
    // rounding.
    const std::string longOne = "1." + std::string(5000, '0') + "1";
    const float inf = std::numeric_limits<float>::infinity();
    // Unlike the integer parsers, these don't fail on a value that is too large but return
    // infinity with its sign.
    EXPECT_EQ(culture.TryParseFloat("1e39"), inf);
    EXPECT_EQ(culture.TryParseFloat("3.5e38"), inf);
    // The exponent itself does not fit in 64 bits, so reading it must not wrap around to a small
    // or negative number.
    EXPECT_EQ(culture.TryParseFloat("-1e999999999999999999999"), -inf);
    EXPECT_EQ(culture.TryParseFloat("3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(culture.TryParseDouble("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(culture.TryParseFloat("1e-50"), 0.0f);
    // A value too small for a double becomes zero but keeps its minus. If parsing failed, the
    // positive 1 would make the check fail.
    EXPECT_TRUE(std::signbit(culture.TryParseDouble("-1e-400").value_or(1)));
    EXPECT_EQ(culture.TryParseDouble(tinyTimesHuge), 1.0);
    EXPECT_EQ(culture.TryParseDouble(longOne), 1.0);
    // A zero stays zero: the huge exponent must not turn it into infinity.
    EXPECT_EQ(culture.TryParseFloat("0e999999999"), 0.0f);
}

// ---- robustness ----

// Random texts, biased towards the characters numbers and dates are made of. Whatever parses must write
// back to a text that parses to the same value; nothing may crash (run under the sanitizers).
TEST(Locale, ArbitraryTextsNeverBreakTheParsers) {
    // Besides digits, signs and separators there are broken pieces: the first byte of the no-break
    // space without its second, and a byte that UTF-8 does not use. The zero byte needs the count
    // constructor, since a plain literal would end at it and add nothing.
    const std::vector<std::string> pieces = {"0",
                                             "1",
                                             "5",
                                             "9",
                                             "12",
                                             "2026",
                                             ".",
                                             ",",
                                             "+",
                                             "-",
                                             "e",
                                             "E",
                                             " ",
                                             "\t",
                                             "\xC2\xA0",
                                             "\xC2",
                                             "$",
                                             "(",
                                             ")",
                                             "/",
                                             ":",
                                             "AM",
                                             "pm",
                                             "NaN",
                                             "Infinity",
                                             "\xE2\x82\xBD",
                                             std::string(1, '\0'),
                                             "\xFF"};
    std::mt19937 random(2026);
    int parsed = 0;
    for (int i = 0; i < 40000; ++i) {
        std::string text;
        // From 0 to 11 pieces, so empty texts are tried too.
        const int length = static_cast<int>(random() % 12);
        for (int p = 0; p < length; ++p) {
            if (random() % 4 == 0) {
                // About one piece in four is an arbitrary byte, which reaches texts that the list
                // above cannot form.
                text.push_back(static_cast<char>(random() % 256));
            } else {
                text += pieces[random() % pieces.size()];
            }
        }
        for (const char* name : kCultureNames) {
            const Culture& culture = Get(name);
            for (NumberStyle style : {NumberStyle::Integer, NumberStyle::Float, NumberStyle::Any}) {
                if (const auto value = culture.TryParseLong(text, style)) {
                    ++parsed;
                    // The text may change, the value may not: "(5)" gives -5, which is written as
                    // "-5". The second parse uses the default style, so the writers may not
                    // produce anything that needs a wider one.
                    ASSERT_EQ(culture.TryParseLong(culture.LongToString(*value)), *value) << text;
                }
                if (const auto value = culture.TryParseInt(text, style)) {
                    // What fits in an int must read as the same value through the long parser, so
                    // the two differ only in range.
                    ASSERT_EQ(culture.TryParseLong(text, style), *value) << text;
                }
                if (const auto value = culture.TryParseDouble(text, style)) {
                    ++parsed;
                    const auto back = culture.TryParseDouble(culture.DoubleToString(*value));
                    // Bits are compared so that -0 must stay -0. NaN gets its own branch, because
                    // its text does not carry the exact bits.
                    ASSERT_TRUE(back && (std::bit_cast<std::uint64_t>(*back) ==
                                             std::bit_cast<std::uint64_t>(*value) ||
                                         (std::isnan(*back) && std::isnan(*value))))
                        << text;
                }
                if (const auto value = culture.TryParseFloat(text, style)) {
                    const auto back = culture.TryParseFloat(culture.FloatToString(*value));
                    // Looser than the double check: == takes 0 and -0 as equal.
                    ASSERT_TRUE(back && (*back == *value || (std::isnan(*back) && std::isnan(*value))))
                        << text;
                }
            }
            if (const auto value = culture.TryParseDateTime(text)) {
                // The written time ends at whole seconds, so a parsed value with a finer part
                // would not come back equal.
                ASSERT_EQ(culture.TryParseDateTime(culture.DateTimeToString(*value)), *value) << text;
            }
        }
    }
    // Counts only successes of the long and double parsers, over all cultures and styles. Without
    // it, parsers that refused everything would pass this test.
    EXPECT_GT(parsed, 1000);  // the texts do reach the success paths
}
