#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time, kept in whole milliseconds.
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromMilliseconds(std::int64_t milliseconds) { return TimeSpan(milliseconds); }

    constexpr std::int64_t Milliseconds() const { return milliseconds_; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(milliseconds_); }
    constexpr double TotalSeconds() const { return static_cast<double>(milliseconds_) / 1000.0; }
    constexpr double TotalDays() const { return static_cast<double>(milliseconds_) / 86'400'000.0; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(std::int64_t milliseconds) : milliseconds_(milliseconds) {}
    std::int64_t milliseconds_ = 0;
};

// A local date and time of day (no time zone), years 1 to 9999 of the Gregorian calendar, to the
// millisecond. Texts go through a Culture; ToString and TryParse here use the current one.
class DateTime {
public:
    // 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    // Out-of-range fields log an error and give MinValue(); TryCreate is the quiet check.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    static DateTime MinValue();
    static DateTime MaxValue();

    // The machine's local time, unless a provider is installed; a process-state reset removes it.
    static DateTime Now();
    using NowProvider = std::function<DateTime()>;
    // An empty provider goes back to the machine clock.
    static void SetNowProvider(NowProvider provider);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1-12

    // Rounded to the millisecond. A result outside MinValue()..MaxValue() (or a non-finite amount) logs
    // an error and is clamped.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;
    TimeSpan operator-(const DateTime& other) const;

    constexpr auto operator<=>(const DateTime&) const = default;

    std::string ToString() const;
    static std::optional<DateTime> TryParse(std::string_view text);

private:
    constexpr explicit DateTime(std::int64_t milliseconds) : milliseconds_(milliseconds) {}
    struct Fields;
    Fields Split() const;

    std::int64_t milliseconds_ = 0;  // since 0001-01-01 00:00:00
};

}  // namespace engine
