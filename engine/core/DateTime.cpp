/*
 * Keeps a date as one count of milliseconds since 0001-01-01, so comparing and subtracting are
 * integer work and calendar fields are worked out on demand. Fields enter through TryCreate, which
 * checks their ranges, and leave through Split. Text goes both ways through one pattern, the
 * culture's short date and long time: DateTimeToString writes it run by run with AppendField, and
 * TryParseDateTime reads it with DateTextReader before TryCreate judges the values. The current
 * time comes from an installed provider or else the machine clock.
 */
#include "engine/core/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Locale.h"
#include "engine/core/ProcessState.h"

// DateTime itself, and the Culture methods that turn it into text and back.

namespace engine {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerDay = 86'400'000;

// Day 0 is 0001-01-01 itself. The date is not checked here, so callers must pass a real one.
constexpr std::int64_t DaysSinceYearOne(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days date = std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day);
    const sys_days yearOne = std::chrono::year{1} / January / 1;
    return (date - yearOne).count();
}

// The last millisecond of 9999-12-31: the start of the following day, less one.
constexpr std::int64_t kMaxMilliseconds = (DaysSinceYearOne(9999, 12, 31) + 1) * kMsPerDay - 1;

// A function-local static is built on first use, so static initialisers in other files can reach
// it in whatever order they run.
DateTime::NowProvider& Provider() {
    static DateTime::NowProvider provider;
    return provider;
}

// The constant exists only for its initialiser, which hooks the provider's removal into
// process-state resets.
[[maybe_unused]] const bool registered = ProcessState::Register([] { Provider() = nullptr; });

DateTime MachineNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    const auto sinceEpoch = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // The remainder is negative for a clock before 1970, so it is shifted into 0-999: -1 gives
    // 999.
    const int millisecond = static_cast<int>(((sinceEpoch % 1000) + 1000) % 1000);
    // A leap second shows as :60; the calendar here has no room for it.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    second, millisecond);
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Letters outside this set are literals in a pattern, both when writing and when reading.
bool IsFieldLetter(char c) { return std::string_view("dMyhHmst").find(c) != std::string_view::npos; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII letters match in either case; other bytes must be equal. An empty prefix counts as no
// match, so an empty designator is never taken as found.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (prefix.empty() || text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (AsciiLower(text[i]) != AsciiLower(prefix[i])) return false;
    }
    return true;
}

size_t RunLength(std::string_view pattern, size_t at) {
    size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
    return end - at;
}

// Writing and parsing both build their pattern here, which keeps the two in step.
std::string GeneralPattern(const Culture& culture) {
    return std::string(culture.ShortDatePattern()) + " " + std::string(culture.LongTimePattern());
}

// Fields as read from a text, checked only once the whole pattern has matched.
struct ParsedFields {
    // Date fields start at -1 so that a pattern lacking one of them fails in TryCreate. A missing
    // time field simply means zero.
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool twelveHour = false;
    bool pm = false;
};

// Walks a date pattern over a text, field by field.
class DateTextReader {
public:
    // Keeps a view and a reference, so the text and the culture must outlive the reader.
    DateTextReader(std::string_view text, const Culture& culture) : text_(text), culture_(culture) {}

    // Splits the pattern as DateTimeToString does: a run of one field letter is one token, and
    // other characters go singly. The position is never rewound, so a reader serves for one Read.
    std::optional<ParsedFields> Read(std::string_view pattern) {
        ParsedFields fields;
        for (size_t i = 0; i < pattern.size();) {
            const char letter = pattern[i];
            const size_t count = IsFieldLetter(letter) ? RunLength(pattern, i) : 1;
            if (!ReadToken(letter, count, fields)) return std::nullopt;
            i += count;
        }
        // Text left over after the pattern is a failure, not something to ignore.
        if (pos_ != text_.size()) return std::nullopt;
        return fields;
    }

private:
    // One or two digits for most fields; exactly four for the year, which is always written in full.
    bool ReadNumber(size_t minDigits, size_t maxDigits, int& value) {
        size_t digits = 0;
        value = 0;
        // Stops at maxDigits even if more digits follow: with a limit of 2, "123" yields 12 and
        // leaves "3" for the next token. At most four digits are read, so the int cannot overflow.
        while (digits < maxDigits && pos_ < text_.size() && IsDigit(text_[pos_])) {
            value = value * 10 + (text_[pos_++] - '0');
            ++digits;
        }
        return digits >= minDigits;
    }

    bool ReadDesignator(ParsedFields& fields) {
        const std::string_view rest = text_.substr(pos_);
        const std::string_view am = culture_.AmDesignator();
        const std::string_view pm = culture_.PmDesignator();
        if (StartsWithIgnoreCase(rest, am)) {
            pos_ += am.size();
            fields.pm = false;
            return true;
        }
        if (StartsWithIgnoreCase(rest, pm)) {
            pos_ += pm.size();
            fields.pm = true;
            return true;
        }
        return false;
    }

    // Runs of other lengths, such as "ddd" or "yy", fail the whole parse. Range checks wait until
    // later, so 99 passes here as a day or a minute.
    bool ReadToken(char letter, size_t count, ParsedFields& fields) {
        switch (letter) {
            case 'd':
                return count <= 2 && ReadNumber(1, 2, fields.day);
            case 'M':
                return count <= 2 && ReadNumber(1, 2, fields.month);
            case 'y':
                return count == 4 && ReadNumber(4, 4, fields.year);
            case 'h':
                // Both hour letters fill the same field; this flag tells TryParseDateTime to apply
                // the AM/PM conversion.
                fields.twelveHour = true;
                return count <= 2 && ReadNumber(1, 2, fields.hour);
            case 'H':
                return count <= 2 && ReadNumber(1, 2, fields.hour);
            case 'm':
                return count <= 2 && ReadNumber(1, 2, fields.minute);
            case 's':
                return count <= 2 && ReadNumber(1, 2, fields.second);
            case 't':
                return count == 2 && ReadDesignator(fields);
            case ' ': {
                // A blank in the pattern takes any run of blanks.
                const size_t start = pos_;
                while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
                return pos_ > start;
            }
            default:
                if (pos_ >= text_.size() || text_[pos_] != letter) return false;
                ++pos_;
                return true;
        }
    }

    std::string_view text_;
    const Culture& culture_;
    size_t pos_ = 0;
};

// Writes one token of the pattern. Each field access splits the date again, and the width is a
// minimum, so a number is padded but never cut.
void AppendField(std::string& out, char letter, size_t count, const DateTime& value, const Culture& culture) {
    const auto padded = [&](int number, size_t width) { out += fmt::format("{:0{}}", number, width); };
    const size_t width = count >= 2 ? 2 : 1;
    switch (letter) {
        case 'd':
            padded(value.Day(), width);
            break;
        case 'M':
            padded(value.Month(), width);
            break;
        case 'y':
            // The year is padded to the length of its run: with "yyyy", year 7 becomes "0007", the
            // four digits ReadToken expects.
            padded(value.Year(), count);
            break;
        case 'h':
            // A 12-hour clock has no zero: hours 0 and 12 both show as 12, and 15 shows as 3.
            padded(value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, width);
            break;
        case 'H':
            padded(value.Hour(), width);
            break;
        case 'm':
            padded(value.Minute(), width);
            break;
        case 's':
            padded(value.Second(), width);
            break;
        case 't': {
            const std::string_view designator =
                value.Hour() < 12 ? culture.AmDesignator() : culture.PmDesignator();
            out += count >= 2 ? designator : designator.substr(0, 1);
            break;
        }
        default:
            out.append(count, letter);
            break;
    }
}

}  // namespace

struct DateTime::Fields {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int millisecond;
};

// On failure the count keeps its default of zero, which is MinValue(). The assignment cannot
// recurse, because TryCreate uses the private constructor that takes a count.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (auto valid = TryCreate(year, month, day, hour, minute, second, millisecond)) {
        *this = *valid;
        return;
    }
    Debug::LogError(
        fmt::format("DateTime: {:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03} is not a valid date and time", year,
                    month, day, hour, minute, second, millisecond));
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    // The month is tested before DaysInMonth is asked, and the day limit follows the year: 29
    // February passes for 2024 but not for 2023.
    const bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
                       minute <= 59 && second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
    if (!valid) return std::nullopt;
    // 0001-01-02 01:00 is one day plus 3,600 seconds: 86,400,000 + 3,600,000 = 90,000,000.
    const std::int64_t milliseconds = DaysSinceYearOne(year, month, day) * kMsPerDay +
                                      ((hour * 60 + minute) * 60 + second) * kMsPerSecond + millisecond;
    return DateTime(milliseconds);
}

DateTime DateTime::MinValue() { return DateTime(); }
DateTime DateTime::MaxValue() { return DateTime(kMaxMilliseconds); }

DateTime DateTime::Now() {
    const NowProvider& provider = Provider();
    return provider ? provider() : MachineNow();
}

void DateTime::SetNowProvider(NowProvider provider) { Provider() = std::move(provider); }

// Division and remainder suffice because the count is never negative. For example, 90,061,001 is
// day 1 with 3,661,001 left, which gives 0001-01-02 01:01:01.001.
DateTime::Fields DateTime::Split() const {
    using namespace std::chrono;
    const std::int64_t days = milliseconds_ / kMsPerDay;
    const std::int64_t ofDay = milliseconds_ % kMsPerDay;
    const year_month_day date{sys_days{std::chrono::year{1} / January / 1} + std::chrono::days{days}};
    return Fields{
        .year = static_cast<int>(date.year()),
        .month = static_cast<int>(static_cast<unsigned>(date.month())),
        .day = static_cast<int>(static_cast<unsigned>(date.day())),
        .hour = static_cast<int>(ofDay / 3'600'000),
        .minute = static_cast<int>(ofDay / 60'000 % 60),
        .second = static_cast<int>(ofDay / 1000 % 60),
        .millisecond = static_cast<int>(ofDay % 1000),
    };
}

int DateTime::Year() const { return Split().year; }
int DateTime::Month() const { return Split().month; }
int DateTime::Day() const { return Split().day; }
int DateTime::Hour() const { return Split().hour; }
int DateTime::Minute() const { return Split().minute; }
int DateTime::Second() const { return Split().second; }
int DateTime::Millisecond() const { return Split().millisecond; }

// Century years need to divide by 400: 2000 is a leap year, 1900 is not.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, which a month outside 1-12 would overrun.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN would slip through both range comparisons below, so it is turned away here along with
    // the infinities.
    if (!std::isfinite(seconds)) {
        Debug::LogError("DateTime: cannot add a non-finite number of seconds");
        return *this;
    }
    // Checked in double first: the sum may not fit the integer count at all.
    const double target = static_cast<double>(milliseconds_) + seconds * 1000.0;
    if (target < 0.0 || target > static_cast<double>(kMaxMilliseconds)) {
        Debug::LogError(fmt::format("DateTime: adding {} seconds leaves the years 1-9999; clamped", seconds));
        return target < 0.0 ? MinValue() : MaxValue();
    }
    // Only the added amount is rounded, and the stored count stays an exact integer: 1.2346
    // seconds adds 1,235 ms.
    const std::int64_t sum = milliseconds_ + std::llround(seconds * 1000.0);
    return DateTime(std::clamp<std::int64_t>(sum, 0, kMaxMilliseconds));
}

// Range and non-finite checks are left to AddSeconds, so its log lines give the amount in seconds.
DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86'400.0); }

// Negative when the other date is the later one.
TimeSpan DateTime::operator-(const DateTime& other) const {
    return TimeSpan::FromMilliseconds(milliseconds_ - other.milliseconds_);
}

std::string DateTime::ToString() const { return Locale::Current().DateTimeToString(*this); }

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    return Locale::Current().TryParseDateTime(text);
}

// The pattern has no letter for milliseconds, so they are dropped and a parsed text comes back at
// the whole second.
std::string Culture::DateTimeToString(const DateTime& value) const {
    const std::string pattern = GeneralPattern(*this);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char letter = pattern[i];
        const size_t count = IsFieldLetter(letter) ? RunLength(pattern, i) : 1;
        AppendField(out, letter, count, value, *this);
        i += count;
    }
    return out;
}

std::optional<DateTime> Culture::TryParseDateTime(std::string_view text) const {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // The temporary pattern string lives until this statement ends, and the fields hold no views
    // into it.
    const auto fields = DateTextReader(text, *this).Read(GeneralPattern(*this));
    if (!fields) return std::nullopt;
    int hour = fields->hour;
    if (fields->twelveHour) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12, and 3 PM becomes 15.
        hour = hour % 12 + (fields->pm ? 12 : 0);
    }
    return DateTime::TryCreate(fields->year, fields->month, fields->day, hour, fields->minute,
                               fields->second);
}

}  // namespace engine
