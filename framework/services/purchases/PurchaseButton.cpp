#include "framework/services/purchases/PurchaseButton.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/services/purchases/Purchases.h"

namespace Fenn {

// A wrongly set up button (a product missing from the catalogue) is a programming error that the
// store raises; a player's click must never end the game over it, so it is logged here.
void PurchaseButton::OnClick() {
    try {
        Purchases::Purchase(_product.id());
    } catch (const std::exception& error) {
        engine::Debug::LogError("PurchaseButton on '" + gameObject()->name + "': " + error.what());
    }
}

}  // namespace Fenn
