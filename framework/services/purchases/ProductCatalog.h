#pragma once

#include <string>
#include <vector>

#include "framework/services/purchases/Product.h"

namespace Fenn {

// The products that exist; every product key the game uses is looked up here.
class ProductCatalog {
public:
    std::vector<Product> products;

    bool ProductExists(const std::string& productKey) const;
    // The first product with that key; a key no product has is a programming error: it throws.
    const Product& GetProduct(const std::string& productKey) const;
};

}  // namespace Fenn
