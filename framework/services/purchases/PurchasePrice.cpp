#include "framework/services/purchases/PurchasePrice.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/services/purchases/Purchases.h"

namespace Fenn {

void PurchasePrice::Start() {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) {
        engine::Debug::LogError("PurchasePrice on '" + gameObject()->name + "' has no Text on its object.");
        return;
    }
    label->SetText(Purchases::GetPriceString(_product.id()));
}

}  // namespace Fenn
