/*
 * Parses and formats numbers under a small fixed set of cultures, and selects the current one.
 * Parsing has two steps: a scanner reduces the text to a sign, decimal digits and a power of ten,
 * then a converter fits that to an integer or floating type. Formatting takes the digits from
 * std::to_chars and lays them out with the culture's separators. The culture tables are constants;
 * the state shared between calls is one atomic pointer to one of them, so changing the culture
 * leaves references handed out earlier valid.
 */
#include "engine/core/Locale.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";  // U+00A0

constexpr Culture kEnUs{{
    .name = "en-US",
    .decimalSeparator = ".",
    .groupSeparator = ",",
    .currencySymbol = "$",
    .shortDatePattern = "M/d/yyyy",
    .longTimePattern = "h:mm:ss tt",
    .amDesignator = "AM",
    .pmDesignator = "PM",
}};

constexpr Culture kRuRu{{
    .name = "ru-RU",
    .decimalSeparator = ",",
    .groupSeparator = kNoBreakSpace,
    .currencySymbol = "\xE2\x82\xBD",  // U+20BD rouble sign
    .shortDatePattern = "dd.MM.yyyy",
    .longTimePattern = "H:mm:ss",
    .amDesignator = "",
    .pmDesignator = "",
}};

constexpr Culture kTrTr{{
    .name = "tr-TR",
    .decimalSeparator = ",",
    .groupSeparator = ".",
    .currencySymbol = "\xE2\x82\xBA",  // U+20BA lira sign
    .shortDatePattern = "dd.MM.yyyy",
    .longTimePattern = "HH:mm:ss",
    .amDesignator = "\xC3\x96\xC3\x96",  // "ÖÖ"
    .pmDesignator = "\xC3\x96S",         // "ÖS"
}};

constexpr Culture kInvariant{{
    .name = "",
    .decimalSeparator = ".",
    .groupSeparator = ",",
    .currencySymbol = "\xC2\xA4",  // U+00A4 generic currency sign
    .shortDatePattern = "MM/dd/yyyy",
    .longTimePattern = "HH:mm:ss",
    .amDesignator = "AM",
    .pmDesignator = "PM",
}};

// Find searches this table, so a culture that is not listed here cannot be selected by name.
constexpr const Culture* kAllCultures[] = {&kEnUs, &kRuRu, &kTrTr, &kInvariant};

// Null until first set, so Current() works even from other files' static initialisers.
std::atomic<const Culture*> current{nullptr};

// The bool exists only to make the Register call run during static initialisation. The callback it
// passes sets the current culture to en-US.
[[maybe_unused]] const bool registered = ProcessState::Register([] { current.store(&kEnUs); });

// Plain ASCII tests that do not depend on the C locale. Bytes of a multi-byte UTF-8 character fall
// outside these ranges, so a no-break space is not a blank.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds only A to Z; all other bytes have to be identical.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// A number read from text, before it is fitted to a type: value = digits * 10^exponent.
struct ScannedNumber {
    bool negative = false;
    std::string digits;  // significant digits only (no leading or trailing zeros); empty for zero
    // In en-US "1,250.50" becomes digits "12505" with exponent -1.
    std::int64_t exponent = 0;
};

// Reads one number text under a culture and style. The text must be consumed completely.
class NumberScanner {
public:
    // Holds a view of the text and a reference to the culture, so both must outlive the scanner.
    // Position and flags are not reset, so one scanner serves one Scan call.
    NumberScanner(std::string_view text, const Culture& culture, NumberStyle style)
        : text_(text), culture_(culture), style_(style) {}

    // The stages share pos_ and must run in this order. Each leaves text it does not recognise in
    // place, and the check after ScanTrailing rejects whatever is left, along with an unclosed
    // parenthesis.
    std::optional<ScannedNumber> Scan() {
        ScannedNumber number;
        ScanLeading(number);
        if (!ScanDigits(number)) return std::nullopt;
        if (!ScanExponent(number)) return std::nullopt;
        ScanTrailing(number);
        if (pos_ != text_.size() || openParenthesis_) return std::nullopt;
        // Trimming moves zeros from the digits into the exponent, which lets ToInteger spot a real
        // fraction by the exponent's sign: "5.00" goes from "500" and -2 to "5" and 0.
        while (!number.digits.empty() && number.digits.back() == '0') {
            number.digits.pop_back();
            ++number.exponent;
        }
        // Otherwise "0.00" would keep exponent -2 and look like a fraction to ToInteger.
        if (number.digits.empty()) number.exponent = 0;  // zero is zero at any scale
        return number;
    }

private:
    bool Allows(NumberStyle flag) const { return HasFlag(style_, flag); }
    bool AtDigit() const { return pos_ < text_.size() && IsDigit(text_[pos_]); }

    // Consumes the token only on a full match. An empty token is refused because the comparison
    // alone would accept it at any position.
    bool Match(std::string_view token) {
        if (token.empty() || text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    void SkipBlanks() {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    }

    // The result tells whether a sign was consumed, not which one; a plus sign leaves
    // number.negative as it was.
    bool MatchSign(ScannedNumber& number) {
        if (Match(culture_.NegativeSign())) {
            number.negative = true;
            return true;
        }
        return Match(culture_.PositiveSign());
    }

    // Sign, opening parenthesis and currency symbol, each at most once and in any order. Blanks may open
    // the text and follow a currency symbol ("$ 5"), but not split a sign from its digits.
    void ScanLeading(ScannedNumber& number) {
        if (Allows(NumberStyle::AllowLeadingWhite)) SkipBlanks();
        // Each pass either consumes a token and sets its flag or returns, so the loop ends. A sign
        // and a parenthesis exclude each other, which makes "(-5)" fail.
        for (;;) {
            if (!sawSign_ && !sawParenthesis_ && Allows(NumberStyle::AllowLeadingSign) && MatchSign(number)) {
                sawSign_ = true;
            } else if (!sawSign_ && !sawParenthesis_ && Allows(NumberStyle::AllowParentheses) && Match("(")) {
                sawParenthesis_ = openParenthesis_ = true;
                number.negative = true;
            } else if (!sawCurrency_ && Allows(NumberStyle::AllowCurrencySymbol) &&
                       Match(culture_.CurrencySymbol())) {
                sawCurrency_ = true;
                if (Allows(NumberStyle::AllowLeadingWhite)) SkipBlanks();
            } else {
                return;
            }
        }
    }

    // Group separators count only between two integer digits; their spacing is not checked.
    bool MatchGroupSeparator() {
        const size_t start = pos_;
        const bool matched = Match(culture_.GroupSeparator()) ||
                             // People type a plain space where the culture groups with a no-break space.
                             (culture_.GroupSeparator() == kNoBreakSpace && Match(" "));
        if (matched && AtDigit()) return true;
        // Puts the separator back for the later stages. In ru-RU the space in "5 " first matches
        // as a group separator, but no digit follows, so ScanTrailing must still find it there as
        // a blank.
        pos_ = start;
        return false;
    }

    // Needs at least one digit on either side of the decimal separator, so ".5" and "5." both pass
    // in en-US but "." does not.
    bool ScanDigits(ScannedNumber& number) {
        bool anyDigit = false;
        for (;;) {
            if (AtDigit()) {
                const char digit = text_[pos_++];
                // Leading zeros count as digits seen but are not stored, so "007" yields "7" and
                // "0" yields an empty string.
                if (digit != '0' || !number.digits.empty()) number.digits.push_back(digit);
                anyDigit = true;
            } else if (!(anyDigit && Allows(NumberStyle::AllowThousands) && MatchGroupSeparator())) {
                break;
            }
        }
        if (Allows(NumberStyle::AllowDecimalPoint) && Match(culture_.DecimalSeparator())) {
            while (AtDigit()) {
                const char digit = text_[pos_++];
                if (digit != '0' || !number.digits.empty()) number.digits.push_back(digit);
                // Every fraction digit lowers the exponent, including zeros that are not stored:
                // "0.05" gives digits "5" and exponent -2.
                --number.exponent;
                anyDigit = true;
            }
        }
        return anyDigit;
    }

    // Having no exponent part is a success. False is returned only for an "e" without digits after
    // it, as in "1e+". When the style forbids exponents the "e" stays unread and Scan rejects the
    // text.
    bool ScanExponent(ScannedNumber& number) {
        if (!Allows(NumberStyle::AllowExponent) || pos_ >= text_.size() || AsciiLower(text_[pos_]) != 'e') {
            return true;
        }
        ++pos_;
        bool negative = false;
        if (Match(culture_.NegativeSign())) {
            negative = true;
        } else {
            Match(culture_.PositiveSign());
        }
        if (!AtDigit()) return false;
        // Saturate: any exponent this large already puts every type out of range.
        constexpr std::int64_t kCap = 1'000'000'000;
        std::int64_t exponent = 0;
        while (AtDigit()) {
            // exponent is at most kCap before each step, so the multiplication stays far inside 64
            // bits however many digits follow.
            exponent = std::min(kCap, exponent * 10 + (text_[pos_++] - '0'));
        }
        // Adds to the scale left by the fraction: "1.25e3" has digits "125" and -2 + 3 = 1, which
        // is 1250.
        number.exponent += negative ? -exponent : exponent;
        return true;
    }

    // Uses the same flags as ScanLeading, so a sign or currency symbol found in front is not
    // accepted again behind: "-5-" leaves its last character unread and fails.
    void ScanTrailing(ScannedNumber& number) {
        for (;;) {
            if (Allows(NumberStyle::AllowTrailingWhite) && pos_ < text_.size() && IsBlank(text_[pos_])) {
                SkipBlanks();
            } else if (!sawSign_ && !sawParenthesis_ && Allows(NumberStyle::AllowTrailingSign) &&
                       MatchSign(number)) {
                sawSign_ = true;
            } else if (openParenthesis_ && Match(")")) {
                openParenthesis_ = false;
            } else if (!sawCurrency_ && Allows(NumberStyle::AllowCurrencySymbol) &&
                       Match(culture_.CurrencySymbol())) {
                sawCurrency_ = true;
            } else {
                return;
            }
        }
    }

    std::string_view text_;
    const Culture& culture_;
    NumberStyle style_;
    size_t pos_ = 0;
    bool sawSign_ = false;
    // Stays set after the closing parenthesis, so no sign can follow "(5)"; openParenthesis_ only
    // tells whether the closing one is still due.
    bool sawParenthesis_ = false;
    bool openParenthesis_ = false;
    bool sawCurrency_ = false;
};

// Builds the value digit by digit and gives nothing for a fraction or an overflow, instead of
// rounding or wrapping. The limits below assume a signed Int of at most 64 bits.
template <class Int>
std::optional<Int> ToInteger(const ScannedNumber& number) {
    // A negative exponent left after trimming zeros means a non-zero fraction.
    if (number.exponent < 0) return std::nullopt;
    // The first stored digit is never zero, so more than 20 places cannot fit in 64 bits. This
    // also bounds the loop that appends zeros, which "1e1000000000" would otherwise make very
    // long.
    if (static_cast<std::int64_t>(number.digits.size()) + number.exponent > 20) return std::nullopt;
    // A negative number may be one larger in magnitude: for 32 bits the limit is 2147483648
    // instead of 2147483647.
    const std::uint64_t limit = number.negative
                                    ? static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) + 1
                                    : static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
    std::uint64_t magnitude = 0;
    auto push = [&](unsigned digit) {
        // The test magnitude * 10 + digit <= limit, rearranged so that it cannot overflow itself.
        // With limit 2147483647 and magnitude 214748364, digit 7 passes because (limit - 7) / 10
        // is 214748364, while digit 8 gives 214748363 and fails.
        if (magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
        return true;
    };
    for (char c : number.digits) {
        if (!push(static_cast<unsigned>(c - '0'))) return std::nullopt;
    }
    // Applies the exponent as trailing zeros: "25" with exponent 2 becomes 2500, under the same
    // overflow check.
    for (std::int64_t i = 0; i < number.exponent && magnitude != 0; ++i) {
        if (!push(0)) return std::nullopt;
    }
    if (!number.negative) return static_cast<Int>(magnitude);
    // Negate in unsigned arithmetic so the type's minimum does not overflow.
    return static_cast<Int>(static_cast<std::int64_t>(0 - magnitude));
}

// Unlike ToInteger this reports no failure for range: a value too large becomes a signed infinity
// and one too small a signed zero.
template <class Real>
Real ToReal(const ScannedNumber& number) {
    const Real sign = number.negative ? Real(-1) : Real(1);
    // Multiplying by the sign keeps negative zero, so "-0" reads as -0.0.
    if (number.digits.empty()) return sign * Real(0);
    // The value lies in [10^(magnitude-1), 10^magnitude).
    const std::int64_t magnitude = number.exponent + static_cast<std::int64_t>(number.digits.size());
    using Limits = std::numeric_limits<Real>;
    // These two exits catch only clear cases and leave values near the limits to from_chars. For
    // double, max_exponent10 is 308, so a magnitude of 310 means at least 10^309, above the
    // largest double.
    if (magnitude > Limits::max_exponent10 + 1) return sign * Limits::infinity();
    // For double the bound is -307 - 17 - 5 = -329, well below the smallest subnormal, which is
    // near 4.9e-324.
    if (magnitude < Limits::min_exponent10 - Limits::max_digits10 - 5) return sign * Real(0);

    // The rebuilt text has no sign or separators, so it is the same for every culture: "1,5" in
    // ru-RU becomes "15e-1".
    const std::string text = number.digits + "e" + std::to_string(number.exponent);
    Real value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports overflow and underflow with the same code and leaves value unchanged, so
    // the magnitude has to tell them apart.
    if (result.ec == std::errc::result_out_of_range) {
        return sign * (magnitude > 0 ? Limits::infinity() : Real(0));
    }
    if (result.ec != std::errc{}) return sign * Limits::quiet_NaN();  // cannot happen: digits are valid
    return sign * value;
}

// "NaN", "Infinity", "+Infinity", "-Infinity" in any letter case, inside the blanks the style allows.
template <class Real>
std::optional<Real> ParseSymbol(std::string_view text, const Culture& culture, NumberStyle style) {
    if (HasFlag(style, NumberStyle::AllowLeadingWhite)) {
        while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    }
    if (HasFlag(style, NumberStyle::AllowTrailingWhite)) {
        while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    }
    using Limits = std::numeric_limits<Real>;
    if (EqualsIgnoreCase(text, culture.NaNSymbol())) return Limits::quiet_NaN();
    if (EqualsIgnoreCase(text, culture.PositiveInfinitySymbol())) return Limits::infinity();
    // The spellings with a sign count only where the style allows a leading sign; the two above
    // need no flag.
    if (!HasFlag(style, NumberStyle::AllowLeadingSign)) return std::nullopt;
    if (EqualsIgnoreCase(text, culture.NegativeInfinitySymbol())) return -Limits::infinity();
    const auto plus = culture.PositiveSign();
    if (text.substr(0, plus.size()) == plus &&
        EqualsIgnoreCase(text.substr(plus.size()), culture.PositiveInfinitySymbol())) {
        return Limits::infinity();
    }
    return std::nullopt;
}

// The scanner goes first and needs at least one digit, so words such as "Infinity" fall through to
// ParseSymbol.
template <class Real>
std::optional<Real> ParseReal(std::string_view text, const Culture& culture, NumberStyle style) {
    if (auto number = NumberScanner(text, culture, style).Scan()) return ToReal<Real>(*number);
    return ParseSymbol<Real>(text, culture, style);
}

// Writes plain notation for moderate exponents and E notation for the rest, without group
// separators.
template <class Real>
std::string FormatReal(Real value, const Culture& culture) {
    if (std::isnan(value)) return std::string(culture.NaNSymbol());
    if (std::isinf(value)) {
        return std::string(value < 0 ? culture.NegativeInfinitySymbol() : culture.PositiveInfinitySymbol());
    }
    // Shortest round-trip digits in scientific form, e.g. "-1.5e-05", then laid out our way.
    char buffer[64];
    // Without a precision argument to_chars gives the fewest digits that read back to the same
    // value of this type. Keeping Real as float matters here: 0.1f yields "1e-01", whereas widened
    // to double it would show many more digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e)) {
        if (IsDigit(c)) digits.push_back(c);
    }
    // atoi accepts the explicit plus sign and leading zero of "+05". The copy into a std::string
    // supplies the terminating null that the view lacks.
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string out;
    // signbit is also true for negative zero, which value < 0 would miss, so -0.0 prints with its
    // sign.
    if (std::signbit(value)) out += culture.NegativeSign();
    // 1e14 prints in full and 1e15 as "1E+15"; 0.0001 stays plain and 0.00001 becomes "1E-05".
    if (exponent >= -4 && exponent < 15) {
        if (exponent >= 0) {
            // digits has an implied point after its first digit, so exponent + 1 of them belong
            // before the separator. 1500 is "15" with exponent 3 and gets two zeros appended; 12.5
            // is "125" with exponent 1 and splits after "12".
            const size_t integerDigits = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= integerDigits) {
                out += digits;
                out.append(integerDigits - digits.size(), '0');
            } else {
                out.append(digits, 0, integerDigits);
                out += culture.DecimalSeparator();
                out.append(digits, integerDigits);
            }
        } else {
            out += '0';
            out += culture.DecimalSeparator();
            // 0.0015 is "15" with exponent -3, so two zeros go between the separator and the
            // digits.
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += culture.DecimalSeparator();
        out.append(digits, 1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const std::string exponentDigits = std::to_string(std::abs(exponent));
    // Pads the exponent to at least two digits, so 1.5e-5 ends in "E-05"; three-digit exponents
    // are written whole.
    if (exponentDigits.size() < 2) out += '0';
    out += exponentDigits;
    return out;
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view text, const Culture& culture, NumberStyle style) {
    if (auto number = NumberScanner(text, culture, style).Scan()) return ToInteger<Int>(*number);
    return std::nullopt;
}

}  // namespace

std::string Culture::IntToString(std::int32_t value) const { return LongToString(value); }

// Writes bare digits without grouping. The longest result, -9223372036854775808, takes 20
// characters, so the buffer is large enough and the error code needs no check.
std::string Culture::LongToString(std::int64_t value) const {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<std::int32_t> Culture::TryParseInt(std::string_view text, NumberStyle style) const {
    return ParseInteger<std::int32_t>(text, *this, style);
}

std::optional<std::int64_t> Culture::TryParseLong(std::string_view text, NumberStyle style) const {
    return ParseInteger<std::int64_t>(text, *this, style);
}

std::string Culture::FloatToString(float value) const { return FormatReal(value, *this); }
std::string Culture::DoubleToString(double value) const { return FormatReal(value, *this); }

std::optional<float> Culture::TryParseFloat(std::string_view text, NumberStyle style) const {
    return ParseReal<float>(text, *this, style);
}

std::optional<double> Culture::TryParseDouble(std::string_view text, NumberStyle style) const {
    return ParseReal<double>(text, *this, style);
}

const Culture& Locale::Current() {
    const Culture* culture = current.load();
    return culture ? *culture : kEnUs;
}

// Looks the name up before storing anything, so an unknown name is logged and leaves the current
// culture as it was.
bool Locale::SetCurrent(std::string_view name) {
    const Culture* culture = Find(name);
    if (!culture) {
        Debug::LogError("Locale: unknown culture '" + std::string(name) + "'; the current culture stays '" +
                        std::string(Current().Name()) + "'");
        return false;
    }
    current.store(culture);
    return true;
}

// Ignores ASCII letter case and gives null when nothing matches. The result points to a constant
// table, so callers must not free it.
const Culture* Locale::Find(std::string_view name) {
    for (const Culture* culture : kAllCultures) {
        if (EqualsIgnoreCase(culture->Name(), name)) return culture;
    }
    return nullptr;
}

// Languages without a culture of their own, and names such as "C", map to en-US, so the result is
// a name that Find knows.
std::string_view Locale::CultureNameOfLocale(std::string_view localeName) {
    // The language is the part before the territory, the code set and the modifier: "ru" of "ru_RU.UTF-8".
    const std::string_view language = localeName.substr(0, localeName.find_first_of("_.@-"));
    if (EqualsIgnoreCase(language, "ru")) return kRuRu.Name();
    if (EqualsIgnoreCase(language, "tr")) return kTrTr.Name();
    return kEnUs.Name();
}

// The first variable that is set and not empty decides, even if its language is unknown: LC_ALL=C
// with LANG=ru_RU.UTF-8 gives en-US. The returned view refers to a culture table, not to the
// environment's memory.
std::string_view Locale::SystemCultureName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return CultureNameOfLocale(value);
    }
    return kEnUs.Name();
}

const Culture& Locale::Invariant() { return kInvariant; }
const Culture& Locale::EnUs() { return kEnUs; }

}  // namespace engine
