#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace engine {

// Which parts of a number text a parse accepts. "Blanks" are the space and \t \n \v \f \r.
enum class NumberStyle : unsigned {
    None = 0,
    AllowLeadingWhite = 1u << 0,
    AllowTrailingWhite = 1u << 1,
    AllowLeadingSign = 1u << 2,
    AllowTrailingSign = 1u << 3,
    AllowParentheses = 1u << 4,     // "(5)" reads -5
    AllowDecimalPoint = 1u << 5,    // the culture's decimal separator
    AllowThousands = 1u << 6,       // the culture's group separator, between integer digits
    AllowExponent = 1u << 7,        // "1.5E-05", "2e3"
    AllowCurrencySymbol = 1u << 8,  // before or after the digits

    // Blanks around one leading sign and digits. The default for integers.
    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    // What the save record reads floats with: Integer plus decimals, exponent and group separators.
    Float = Integer | AllowDecimalPoint | AllowExponent | AllowThousands,
    // Everything: what spreadsheet cells are read with.
    Any = Float | AllowTrailingSign | AllowParentheses | AllowCurrencySymbol,
};

constexpr NumberStyle operator|(NumberStyle a, NumberStyle b) {
    return static_cast<NumberStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(NumberStyle style, NumberStyle flag) {
    return (static_cast<unsigned>(style) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

// One culture's conventions for number and date texts. The objects live for the whole process; get them
// from Locale. Every method is safe on arbitrary input: parses return nullopt and never throw.
//
// Non-finite floats are written as "NaN", "Infinity" and "-Infinity" in every culture, so texts stay
// ASCII; parsing accepts those words in any letter case.
class Culture {
public:
    struct Data {
        std::string_view name;
        std::string_view decimalSeparator;
        std::string_view groupSeparator;
        std::string_view currencySymbol;
        std::string_view shortDatePattern;
        std::string_view longTimePattern;
        std::string_view amDesignator;
        std::string_view pmDesignator;
    };

    explicit constexpr Culture(const Data& data) : data_(data) {}
    Culture(const Culture&) = delete;
    Culture& operator=(const Culture&) = delete;

    // "en-US", "ru-RU", "tr-TR"; the invariant culture has the empty name.
    std::string_view Name() const { return data_.name; }
    std::string_view DecimalSeparator() const { return data_.decimalSeparator; }
    std::string_view GroupSeparator() const { return data_.groupSeparator; }
    std::string_view CurrencySymbol() const { return data_.currencySymbol; }
    std::string_view NegativeSign() const { return "-"; }
    std::string_view PositiveSign() const { return "+"; }
    std::string_view NaNSymbol() const { return "NaN"; }
    std::string_view PositiveInfinitySymbol() const { return "Infinity"; }
    std::string_view NegativeInfinitySymbol() const { return "-Infinity"; }
    // Date patterns use d/dd, M/MM, yyyy, h/hh (12-hour), H/HH (24-hour), mm, ss and tt (AM/PM).
    std::string_view ShortDatePattern() const { return data_.shortDatePattern; }
    std::string_view LongTimePattern() const { return data_.longTimePattern; }
    std::string_view AmDesignator() const { return data_.amDesignator; }
    std::string_view PmDesignator() const { return data_.pmDesignator; }

    // Plain decimal digits, "-" when negative, never grouped.
    std::string IntToString(std::int32_t value) const;
    std::string LongToString(std::int64_t value) const;
    // Out-of-range values fail. With a style that allows decimals, "12.0" and "1.2E1" read 12 but "12.5"
    // fails: the value must be a whole number.
    std::optional<std::int32_t> TryParseInt(std::string_view text,
                                            NumberStyle style = NumberStyle::Integer) const;
    std::optional<std::int64_t> TryParseLong(std::string_view text,
                                             NumberStyle style = NumberStyle::Integer) const;

    // The shortest text that reads back to exactly the same value, with this culture's decimal separator.
    // Plain notation while the decimal exponent is within [-4, 14]; otherwise "1.5E-05", "1E+15".
    // -0 writes "-0".
    std::string FloatToString(float value) const;
    std::string DoubleToString(double value) const;
    // Decimal texts beyond the type's range read as +/-Infinity; those too small read as +/-0.
    std::optional<float> TryParseFloat(std::string_view text, NumberStyle style = NumberStyle::Float) const;
    std::optional<double> TryParseDouble(std::string_view text, NumberStyle style = NumberStyle::Float) const;

    // The general form: short date, a blank, long time ("12/23/2026 9:05:07 AM" in en-US). Milliseconds
    // are not written.
    std::string DateTimeToString(const DateTime& value) const;
    // Reads the general form back. Lenient on one- or two-digit fields, the letter case of AM/PM, runs
    // of blanks and surrounding blanks; anything else, or an impossible date or time, fails.
    std::optional<DateTime> TryParseDateTime(std::string_view text) const;

private:
    Data data_;
};

// The process-wide current culture (en-US until set; a process-state reset returns it to en-US), plus the
// fixed cultures that some texts use whatever the current one is.
class Locale {
public:
    static const Culture& Current();
    // Names match in any letter case; "" selects the invariant culture. An unknown name logs an error
    // and leaves the current culture as it was.
    static bool SetCurrent(std::string_view name);
    // nullptr when the name is unknown.
    static const Culture* Find(std::string_view name);

    // The device's culture for numbers and dates: the first set of LC_ALL, LC_NUMERIC, LC_TIME and LANG,
    // "ru..." giving ru-RU, "tr..." tr-TR and anything else (none set, "C", another language) en-US.
    static std::string_view SystemCultureName();
    static std::string_view CultureNameOfLocale(std::string_view localeName);
    // Makes the device's culture the current one; the programs do this once at start.
    static void UseSystemCulture() { SetCurrent(SystemCultureName()); }

    // Culture-independent conversions, en-US-like for numbers, "MM/dd/yyyy HH:mm:ss" for dates.
    static const Culture& Invariant();
    // Spreadsheet cells are always read with these conventions.
    static const Culture& EnUs();
};

}  // namespace engine
