/*
 * Checks how an int is read out of mixed text, and that a number beyond the int range gives 0
 * together with a logged message.
 */
#include "framework/core/String_Exstensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "tests/common/EngineTest.h"

namespace Fenn {
namespace {

class StringExstensions : public engine::testing::EngineTest {};

TEST_F(StringExstensions, ExtractIntReadsTheFirstRunOfDigits) {
    struct Case {
        std::string text;
        int value;
    };
    // Reading ends at the first non-digit, so "lvl12a34" gives 12 and not 1234. A minus sign is no
    // digit, so "-5" gives 5.
    const std::vector<Case> cases = {
        {"lvl12a34", 12}, {"a7b8", 7}, {"42", 42},
        {"roof_9", 9},    {"007x", 7}, {"no digits", 0},
        {"", 0},          {"-5", 5},   {"2147483647", 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(String_Exstensions::ExtractInt(c.text), c.value);
    }
}

TEST_F(StringExstensions, ExtractIntOfANumberTooLargeForAnIntIsZeroWithAnError) {
    engine::LogCapture log;
    EXPECT_EQ(String_Exstensions::ExtractInt("id99999999999z"), 0);
    EXPECT_TRUE(log.Contains("ExtractInt: the number in \"id99999999999z\" is too large for an int."));
}

}  // namespace
}  // namespace Fenn
