#pragma once

#include <array>
#include <string_view>

namespace Fenn {

// Product keys of the shop.
struct Key_Product {
    static constexpr std::string_view no_ads = "no_ads";
    static constexpr std::string_view test_consumable = "test_consumable";
    // The choices a product reference is edited from; "None" is no product.
    static constexpr std::array<std::string_view, 3> all = {"None", no_ads, test_consumable};
};

}  // namespace Fenn
