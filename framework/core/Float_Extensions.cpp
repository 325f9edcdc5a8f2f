#include "framework/core/Float_Extensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Locale.h"

namespace Fenn {
namespace {

// The value (at least 1 here) in hundredths, rounded half up from its shortest decimal text, the number
// as the player would write it, not from its binary value: 10.125 gives 1013, and 56.785f (stored as
// 56.78499...) gives 5679.
std::optional<std::int64_t> Hundredths(float value) {
    const std::string shortest = fmt::format("{}", value);
    if (shortest.find_first_not_of("0123456789.") != std::string::npos || shortest.size() > 15) return {};
    const size_t point = shortest.find('.');
    std::string fraction = point == std::string::npos ? "" : shortest.substr(point + 1);
    fraction.resize(std::max<size_t>(fraction.size(), 3), '0');
    const std::int64_t whole = std::stoll(shortest.substr(0, point));
    const std::int64_t hundredths = whole * 100 + (fraction[0] - '0') * 10 + (fraction[1] - '0');
    return hundredths + (fraction[2] >= '5' ? 1 : 0);
}

// Rounded to at most two decimals without trailing zeros, with the locale's decimal separator.
std::string TwoDecimalsAtMost(float value) {
    const auto hundredths = Hundredths(value);
    // Beyond what a float holds to the hundredth the binary rounding is as good as any.
    std::string digits = hundredths ? fmt::format("{}.{:02d}", *hundredths / 100, *hundredths % 100)
                                    : fmt::format("{:.2f}", static_cast<double>(value));
    const size_t point = digits.find('.');
    if (point == std::string::npos) return digits;
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') {
        digits.pop_back();
        return digits;
    }
    return digits.substr(0, point) + std::string(engine::Locale::Current().DecimalSeparator()) +
           digits.substr(point + 1);
}

std::string AtLeastTwoDigits(std::int64_t part) {
    std::string digits = std::to_string(part);
    return digits.size() == 1 ? "0" + digits : digits;
}

}  // namespace

std::string Float_Extensions::ToShortNumber(float value) {
    if (!std::isfinite(value)) return engine::Locale::Current().FloatToString(value);
    if (value < 1000.0f) {
        // The fraction is cut toward zero; adding 0 turns -0 into 0.
        return fmt::format("{:.0f}", std::trunc(static_cast<double>(value)) + 0.0);
    }
    if (value <= 9999.0f) {
        const int thousands = static_cast<int>(value / 1000.0f);
        const int rest = static_cast<int>(std::fmod(value, 1000.0f));
        return fmt::format("{} {:03d}", thousands, rest);
    }
    size_t divisions = 0;
    while (value >= 1000.0f && divisions < names.size() - 1) {
        value /= 1000.0f;
        ++divisions;
    }
    return TwoDecimalsAtMost(value) + std::string(names[divisions]);
}

std::string Float_Extensions::ToTimeString(float value) {
    const double whole = std::trunc(static_cast<double>(value));
    // NaN fails the comparison too.
    const std::int64_t seconds = whole > 0.0 ? static_cast<std::int64_t>(std::fmin(whole, 9.0e18)) : 0;
    return AtLeastTwoDigits(seconds / 3600) + ":" + AtLeastTwoDigits(seconds / 60 % 60) + ":" +
           AtLeastTwoDigits(seconds % 60);
}

}  // namespace Fenn
