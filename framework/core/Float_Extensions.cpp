#include "framework/core/Float_Extensions.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "engine/core/Locale.h"

namespace Fenn {
namespace {

// Rounded to at most two decimals without trailing zeros, with the locale's decimal separator.
std::string TwoDecimalsAtMost(float value) {
    std::string digits = fmt::format("{:.2f}", static_cast<double>(value));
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
