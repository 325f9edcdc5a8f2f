#include "framework/services/purchases/PurchasePrice.h"

#include <exception>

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
    // A product missing from the catalogue is a set-up error the store raises; it must not end the game.
    try {
        label->SetText(Purchases::GetPriceString(_product.id()));
    } catch (const std::exception& error) {
        engine::Debug::LogError("PurchasePrice on '" + gameObject()->name + "': " + error.what());
    }
}

}  // namespace Fenn
