#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/ButtonHandler.h"

class ShopController;

// Rerolls the shop's offer. The price grows by 10 with every reroll through the whole run and returns
// to 10 when the run is reset.
class RefreshShopButton : public Fenn::ButtonHandler {
public:
    static constexpr int startCost = 10;
    static constexpr int costStep = 10;

    // Set by the scene builder.
    engine::Ref<ShopController> shopController;
    engine::Ref<engine::Text> costText;

    int cost = startCost;

    void Start() override;
    void OnClick() override;
    void OnCostChange();
    void OnMoneyChanged();
    void ResetCost();
    void AddCost();

    void OnDestroy() override;
};
