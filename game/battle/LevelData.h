#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One day of the day table: how many zombies of which kinds. Entry i of tier pairs with entry i of amount.
struct LevelData {
    // The table row it came from (1 for the first data row).
    std::int32_t number = 0;
    std::vector<std::int32_t> amount;
    std::vector<std::string> tier;
};
