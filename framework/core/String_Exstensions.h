#pragma once

#include <string_view>

namespace Fenn {

class String_Exstensions {
public:
    // The first run of decimal digits in str ("lvl12a34" gives 12); 0 when there is none, and 0 with
    // an error when the run does not fit an int.
    static int ExtractInt(std::string_view str);
};

}  // namespace Fenn
