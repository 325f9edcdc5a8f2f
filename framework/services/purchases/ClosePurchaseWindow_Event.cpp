/*
 * Listens to the purchase event between Subscribe and Unsubscribe and deactivates its own object
 * on a match.
 */
#include "framework/services/purchases/ClosePurchaseWindow_Event.h"

#include "engine/core/GameObject.h"
#include "framework/services/purchases/Purchases.h"

namespace Fenn {

void ClosePurchaseWindow_Event::Subscribe() {
    Purchases::onPurchased->Add(this, &ClosePurchaseWindow_Event::OnPurchased);
}

void ClosePurchaseWindow_Event::Unsubscribe() {
    Purchases::onPurchased->Remove(this, &ClosePurchaseWindow_Event::OnPurchased);
}

// A failed attempt or another product's key leaves the window open; the id is read afresh at each
// event.
void ClosePurchaseWindow_Event::OnPurchased(const std::string& productKey, bool success) {
    if (success && productKey == _product.id()) gameObject()->SetActive(false);
}

}  // namespace Fenn
