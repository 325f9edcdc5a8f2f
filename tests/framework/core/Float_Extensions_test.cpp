/*
 * Checks how floats are written for players: amounts in short form with a suffix, and durations as
 * hours, minutes and seconds. Both tests of ordinary values run over a table of inputs and
 * expected texts, with the amounts checked in two locales that differ in the decimal mark.
 */
#include "framework/core/Float_Extensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Locale.h"
#include "tests/common/EngineTest.h"

namespace Fenn {
namespace {

class FloatExtensions : public engine::testing::EngineTest {};

TEST_F(FloatExtensions, ToShortNumberWritesWholeNumbersThousandsAndSuffixes) {
    struct Case {
        float value;
        std::string enUs;
        std::string ruRu;
    };
    // Below 10 000 the fraction is cut toward zero, so 999.9 gives 999 and -0.5 gives 0 without a
    // sign. The exception is 9999.5, which already reads 10K. The suffix is chosen before
    // rounding: 999995 is 999.995K and becomes 1000K, not 1M. T is the largest suffix, so bigger
    // amounts just grow in digits.
    const std::vector<Case> cases = {
        {0.0f, "0", "0"},
        {-0.5f, "0", "0"},
        {-12.7f, "-12", "-12"},
        {999.0f, "999", "999"},
        {999.9f, "999", "999"},
        {1000.0f, "1 000", "1 000"},
        {1005.0f, "1 005", "1 005"},
        {9999.0f, "9 999", "9 999"},
        {9999.5f, "10K", "10K"},
        {10000.0f, "10K", "10K"},
        {12345.0f, "12.35K", "12,35K"},
        // Halves round up as the amounts read, whatever their binary value is.
        {10125.0f, "10.13K", "10,13K"},
        {56785.0f, "56.79K", "56,79K"},
        {10115.0f, "10.12K", "10,12K"},
        {2625000.0f, "2.63M", "2,63M"},
        {1005000.0f, "1.01M", "1,01M"},
        {10124.0f, "10.12K", "10,12K"},
        {999995.0f, "1000K", "1000K"},
        {12300.0f, "12.3K", "12,3K"},
        {999999.0f, "1000K", "1000K"},
        {1.5e6f, "1.5M", "1,5M"},
        {2.5e6f, "2.5M", "2,5M"},
        {3.25e9f, "3.25B", "3,25B"},
        {1e12f, "1T", "1T"},
        {1e15f, "1000T", "1000T"},
        {4.2e16f, "42000T", "42000T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enUs);
        // Asserted, because a locale that failed to load would leave the previous one active and
        // make the text comparison misleading.
        ASSERT_TRUE(engine::Locale::SetCurrent("en-US"));
        EXPECT_EQ(Float_Extensions::ToShortNumber(c.value), c.enUs);
        ASSERT_TRUE(engine::Locale::SetCurrent("ru-RU"));
        EXPECT_EQ(Float_Extensions::ToShortNumber(c.value), c.ruRu);
    }
}

// Neither value has digits to format, so they are expected to come out as words, with no suffix.
TEST_F(FloatExtensions, ToShortNumberOfUndefinedValuesWritesTheirNames) {
    EXPECT_EQ(Float_Extensions::ToShortNumber(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(Float_Extensions::ToShortNumber(std::numeric_limits<float>::infinity()), "Infinity");
}

TEST_F(FloatExtensions, ToTimeStringWritesHoursMinutesAndSecondsOfTwoDigitsAtLeast) {
    struct Case {
        float value;
        std::string text;
    };
    // 3725 is 1 hour, 2 minutes and 5 seconds. Part seconds are dropped, so 59.9 stays at 59;
    // hours don't wrap into days and may take three digits, as in 100:00:00. Negative and NaN
    // input count as zero.
    const std::vector<Case> cases = {
        {0.0f, "00:00:00"},     {59.9f, "00:00:59"},
        {60.0f, "00:01:00"},    {3725.0f, "01:02:05"},
        {86399.0f, "23:59:59"}, {360000.0f, "100:00:00"},
        {-5.0f, "00:00:00"},    {std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Float_Extensions::ToTimeString(c.value), c.text);
    }
}

}  // namespace
}  // namespace Fenn
