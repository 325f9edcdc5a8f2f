/*
 * Builds the page's trap list through its controller and then marks the page initialised, with or
 * without one.
 */
#include "game/traps/ShopPage.h"

#include "game/traps/BuyTrapController.h"

namespace GameAssets::Scripts::UI {

void ShopPage::Initialize() {
    if (BuyTrapController* list = buyTrapController.Get()) list->Initialize();
    Initialized = true;
}

}  // namespace GameAssets::Scripts::UI
