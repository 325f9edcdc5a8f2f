#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Fenn {

// How amounts and durations are shown to the player.
class Float_Extensions {
public:
    // Suffixes by the number of divisions by 1000.
    static constexpr std::array<std::string_view, 5> names = {"", "K", "M", "B", "T"};

    // Below 1000 the whole number ("999"); up to 9999 thousands, a blank and three digits ("9 999");
    // above that at most two decimals in the current locale and a suffix ("12.35K", "1.5M", "1000T").
    static std::string ToShortNumber(float value);
    // Whole seconds as hours, minutes and seconds, two digits at least each ("01:02:05"). A negative
    // or undefined duration shows as "00:00:00".
    static std::string ToTimeString(float value);
};

}  // namespace Fenn
