#pragma once

#include <string>

namespace Fenn {

// One product of the shop, as the catalogue lists it.
struct Product {
    std::string key;
    bool consumable = false;
};

}  // namespace Fenn
