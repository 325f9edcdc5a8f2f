#pragma once

#include "framework/core/ButtonHandler.h"
#include "framework/services/purchases/ProductId.h"

namespace Fenn {

// Starts the purchase of its product.
class PurchaseButton : public ButtonHandler {
public:
    ProductContainer _product;

protected:
    void OnClick() override;
};

}  // namespace Fenn
