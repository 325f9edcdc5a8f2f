/*
 * Finds the first run of digits by hand and lets from_chars convert it. A sign before the digits
 * is not part of the run, so "a-7" gives 7.
 */
#include "framework/core/String_Exstensions.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"

namespace Fenn {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int String_Exstensions::ExtractInt(std::string_view str) {
    size_t begin = 0;
    while (begin < str.size() && !IsDigit(str[begin])) ++begin;
    size_t end = begin;
    while (end < str.size() && IsDigit(str[end])) ++end;
    if (begin == end) return 0;

    int value = 0;
    const auto [ptr, error] = std::from_chars(str.data() + begin, str.data() + end, value);
    // For 2147483648 from_chars reports an out-of-range error, which ends in the logged 0 instead
    // of a cut-off number.
    if (error != std::errc() || ptr != str.data() + end) {
        engine::Debug::LogError("ExtractInt: the number in \"" + std::string(str) +
                                "\" is too large for an int.");
        return 0;
    }
    return value;
}

}  // namespace Fenn
