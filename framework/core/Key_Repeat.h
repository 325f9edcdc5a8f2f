#pragma once

#include <string_view>

namespace Fenn {

// Names of the Repeater's ticks that code relies on.
struct Key_Repeat {
    // Once a second of real time; RealTime counts the time the game runs with it.
    static constexpr std::string_view one_second = "one_second";
};

}  // namespace Fenn
