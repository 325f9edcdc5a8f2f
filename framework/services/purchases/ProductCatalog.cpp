/*
 * Searches the product list from front to back by exact key, so the first of several equal keys
 * wins.
 */
#include "framework/services/purchases/ProductCatalog.h"

#include "framework/core/Core.h"

namespace Fenn {

bool ProductCatalog::ProductExists(const std::string& productKey) const {
    for (const Product& product : products)
        if (product.key == productKey) return true;
    return false;
}

const Product& ProductCatalog::GetProduct(const std::string& productKey) const {
    for (const Product& product : products)
        if (product.key == productKey) return product;
    // Has to throw, since there is no product left to refer to.
    Internal::Core::Error::ProductDoesNotExists("Fenn Purchases", productKey);
}

}  // namespace Fenn
