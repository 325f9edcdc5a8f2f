#pragma once

#include <span>
#include <string>
#include <vector>

namespace app {

// Takes one kind of option out of a program's arguments wherever it stands (the rest stay, in order).
// Each taker handles the first occurrence it finds; false, with a message in error, on a bad value.
using TakeOption = bool (*)(std::vector<std::string>& arguments, std::string& error);

// Runs each taker until it takes nothing more, so a repeated option (--lang tr --lang ru) is taken
// whole and its last value wins, as on most command lines; what is left is the program's own.
inline bool TakeOptions(std::span<const TakeOption> takers, std::vector<std::string>& arguments,
                        std::string& error) {
    for (const TakeOption take : takers) {
        for (;;) {
            const size_t before = arguments.size();
            if (!take(arguments, error)) return false;
            if (arguments.size() == before) break;
        }
    }
    return true;
}

}  // namespace app
