#include "framework/services/purchases/PurchaseButton.h"

#include "framework/services/purchases/Purchases.h"

namespace Fenn {

void PurchaseButton::OnClick() { Purchases::Purchase(_product.id()); }

}  // namespace Fenn
