/*
 * Shows the panel for a purchase and keeps its completion in pending_ until a button or a newer
 * purchase settles it through End.
 */
#include "framework/services/purchases/Test_PurchaseService.h"

#include <utility>

namespace Fenn {

void Test_PurchaseService::Purchase(const std::string& key_product, OnPurchased onSuccess) {
    if (pending_) End(false);
    pending_ = std::move(onSuccess);
    if (_idText) _idText->SetText(key_product);
    if (_purchasePanel) _purchasePanel->SetActive(true);
    for (auto [button, success] : {std::pair{_acceptButton.Get(), true}, std::pair{_rejectButton.Get(), false}}) {
        if (!button) continue;
        // The buttons are reused, so without this a click would call End once for each purchase
        // made so far.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [this, success = success] { End(success); });
    }
}

void Test_PurchaseService::End(bool success) {
    if (_purchasePanel) _purchasePanel->SetActive(false);
    // Taken out first: the completion may start the next purchase.
    if (OnPurchased completion = std::exchange(pending_, nullptr)) completion(success);
}

}  // namespace Fenn
