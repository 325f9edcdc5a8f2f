/*
 * Turns product keys into changes of the save store: one product clears a flag, the other raises a
 * counter. Nothing is committed here; Purchases does that after the grant.
 */
#include "framework/services/purchases/PurchasesHandler.h"

#include <stdexcept>

#include "framework/persistence/Key_Product.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

namespace Fenn {
namespace {

[[noreturn]] void WrongProduct(const std::string& productKey) {
    throw std::runtime_error("Wrong product: " + productKey);
}

}  // namespace

void PurchasesHandler::HandlePurchase(const std::string& productKey) {
    if (productKey == Key_Product::no_ads) {
        Saves::Bool[Key_Save::ads_enabled].SetValue(false);
    } else if (productKey == Key_Product::test_consumable) {
        Saves::ItemInt& test = Saves::Int[Key_Save::test_count];
        // Repeated purchases add up: a count of 2 becomes 5, then 8.
        test.SetValue(test.Value() + 3);
    } else {
        WrongProduct(productKey);
    }
}

bool PurchasesHandler::ProductPurchased(const std::string& productKey) {
    if (productKey != Key_Product::no_ads) WrongProduct(productKey);
    // Ownership has no record of its own; it is the inverse of the flag that HandlePurchase
    // clears.
    return !Saves::Bool[Key_Save::ads_enabled].Value();
}

}  // namespace Fenn
