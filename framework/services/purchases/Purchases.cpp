#include "framework/services/purchases/Purchases.h"

#include <stdexcept>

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
    co_await engine::Wait::Until([] { return Saves::Initialized(); });
    Manager::Initialize();
}

void Purchases::OnInitialized() {
    instance = this;
    // Purchases the backend re-applied while it started are written at once.
    Saves::Commit();
    Log(Internal::Core::Message::Initialized(displayName));
}

Purchases& Purchases::Checked(const std::string& productKey) {
    Purchases* manager = instance.Get();
    if (!manager || !dynamic_cast<PurchaseService*>(manager->supportedService()))
        throw std::runtime_error(Internal::Core::Prefix(displayName) + "Not initialized; product \"" + productKey +
                                 "\" cannot be reached.");
    if (!manager->_productCatalog || !manager->_productCatalog->ProductExists(productKey))
        Internal::Core::Error::ProductDoesNotExists(displayName, productKey);
    return *manager;
}

std::string Purchases::GetPriceString(const std::string& productKey) {
    Purchases& manager = Checked(productKey);
    return static_cast<PurchaseService*>(manager.supportedService())->GetPriceString(productKey);
}

void Purchases::Purchase(const std::string& productKey) {
    Purchases& manager = Checked(productKey);
    manager.Log("Product purchase processing: " + productKey);
    static_cast<PurchaseService*>(manager.supportedService())->Purchase(productKey, [productKey](bool success) {
        Purchases* current = instance.Get();
        if (success) {
            if (current) current->Log("On purchased: " + productKey);
            PurchasesHandler::HandlePurchase(productKey);
            Saves::Commit();
        } else if (current) {
            current->Log("On not purchased: " + productKey);
        }
        onPurchased->Invoke(productKey, success);
    });
}

}  // namespace Fenn
