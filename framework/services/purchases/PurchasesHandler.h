#pragma once

#include <string>

namespace Fenn {

// What each product grants. A key it does not know is a programming error: it throws "Wrong product: ".
class PurchasesHandler {
public:
    static void HandlePurchase(const std::string& productKey);
    // Whether a non-consumable product is owned.
    static bool ProductPurchased(const std::string& productKey);
};

}  // namespace Fenn
