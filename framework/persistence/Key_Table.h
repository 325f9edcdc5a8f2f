#pragma once

#include <array>
#include <string_view>

namespace Fenn {

// Spreadsheet tables by name.
struct Key_Table {
    // The tables localization reads.
    static constexpr std::array<std::string_view, 1> localization_tables = {"localization_main"};
};

}  // namespace Fenn
