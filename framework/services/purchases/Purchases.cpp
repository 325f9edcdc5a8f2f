/*
 * Takes a purchase from the key check through the backend to the grant, the save and the event.
 * Checked guards both public requests, so the backend is asked only about keys that the catalogue
 * holds.
 */
#include "framework/services/purchases/Purchases.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "framework/core/Core.h"
#include "framework/persistence/Saves.h"
#include "framework/services/purchases/PurchaseService.h"
#include "framework/services/purchases/PurchasesHandler.h"

namespace Fenn {
namespace {

[[maybe_unused]] const bool registered = engine::ProcessState::Register([] { Purchases::instance = nullptr; });

}  // namespace

void Purchases::Initialize() { StartCoroutine(InitializeAfterSaves()); }

engine::Routine Purchases::InitializeAfterSaves() {
    // The base initialization is held back because a backend may apply earlier purchases to the
    // saves while it starts.
    co_await engine::Wait::Until([] { return Saves::Initialized(); });
    Manager::Initialize();
}

void Purchases::OnInitialized() {
    instance = this;
    // Purchases the backend re-applied while it started are written at once.
    Saves::Commit();
    Log(Internal::Core::Message::Initialized(displayName));
}

Purchases* Purchases::Checked(const std::string& productKey, const std::string& request) {
    Purchases* manager = instance.Get();
    // Before the store is ready there is no catalogue to check against: the request is refused, as
    // the other managers refuse theirs, so a button pressed early never ends the game.
    if (!manager || !dynamic_cast<PurchaseService*>(manager->supportedService())) {
        engine::Debug::LogWarning(Internal::Core::Prefix(displayName) + "Not initialized; " + request + " of \"" +
                                  productKey + "\" refused.");
        return nullptr;
    }
    // An absent catalogue is treated like an unknown key: both raise the error, so the return
    // below is reached only with a listed product.
    if (!manager->_productCatalog || !manager->_productCatalog->ProductExists(productKey))
        Internal::Core::Error::ProductDoesNotExists(displayName, productKey);
    return manager;
}

std::string Purchases::GetPriceString(const std::string& productKey) {
    Purchases* manager = Checked(productKey, "the price");
    if (!manager) return {};
    // A static_cast is enough here, since Checked has already tested the type with dynamic_cast.
    return static_cast<PurchaseService*>(manager->supportedService())->GetPriceString(productKey);
}

void Purchases::Purchase(const std::string& productKey) {
    Purchases* manager = Checked(productKey, "the purchase");
    if (!manager) {
        // Listeners hear of a refused request as a failed one, before this call returns.
        onPurchased->Invoke(productKey, false);
        return;
    }
    manager->Log("Product purchase processing: " + productKey);
    // The key is captured by value and the instance is looked up again inside, because the
    // completion may run after this call has returned, when the manager may be gone.
    static_cast<PurchaseService*>(manager->supportedService())->Purchase(productKey, [productKey](bool success) {
        Purchases* current = instance.Get();
        if (success) {
            if (current) current->Log("On purchased: " + productKey);
            // The order matters: the grant is made and committed before the event, so listeners
            // already see the new state.
            PurchasesHandler::HandlePurchase(productKey);
            Saves::Commit();
        } else if (current) {
            current->Log("On not purchased: " + productKey);
        }
        onPurchased->Invoke(productKey, success);
    });
}

}  // namespace Fenn
