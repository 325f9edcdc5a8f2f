#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "framework/core/Manager.h"
#include "framework/services/purchases/ProductCatalog.h"

namespace Fenn {

// Sells the in-app products through the backend chosen at boot, grants what a bought product gives
// (PurchasesHandler) and reports every attempt. It starts only after the save store, since the
// grants live there.
class Purchases : public Internal::Manager {
public:
    static constexpr const char* displayName = "Fenn IAP";
    using OnPurchased = std::function<void(const std::string& productKey, bool success)>;

    static inline engine::Ref<Purchases> instance;
    // After every purchase attempt.
    static inline engine::Static<engine::Event<const std::string&, bool>> onPurchased;

    // Set by the scene builder.
    std::shared_ptr<const ProductCatalog> _productCatalog;

    // A key missing from the catalogue throws before anything else happens. Before the store is
    // ready a request is refused with a warning: no price, and a failed attempt reported.
    static void Purchase(const std::string& productKey);
    static std::string GetPriceString(const std::string& productKey);

    void Initialize() override;

protected:
    std::string managerName() const override { return displayName; }
    void OnInitialized() override;

private:
    engine::Routine InitializeAfterSaves();
    // The ready manager for a catalogue key, or null (with a warning naming the request) when the store
    // is not ready.
    static Purchases* Checked(const std::string& productKey, const std::string& request);
};

}  // namespace Fenn
