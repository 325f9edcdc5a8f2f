#pragma once

#include <string>

#include "framework/core/EventHandler.h"
#include "framework/services/purchases/ProductId.h"

namespace Fenn {

// Hides its purchase window once its product has been bought.
class ClosePurchaseWindow_Event : public EventHandler {
public:
    ProductContainer _product;

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnPurchased(const std::string& productKey, bool success);
};

}  // namespace Fenn
