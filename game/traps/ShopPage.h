#pragma once

#include "engine/core/Object.h"
#include "game/menu/Page.h"

class BuyTrapController;

namespace GameAssets::Scripts::UI {

// The menu's traps page: its trap list is built the first time the page is shown.
class ShopPage : public Page {
public:
    // Set by the scene builder.
    engine::Ref<BuyTrapController> buyTrapController;

    void Initialize() override;
};

}  // namespace GameAssets::Scripts::UI
