/*
 * Sells rerolls of the shop's offer at a rising price. OnClick takes the money, raises the price
 * and asks the shop for new cards; changes of price or money both end in OnMoneyChanged, which
 * paints the price white when affordable and red when not.
 */
#include "game/traps/RefreshShopButton.h"

#include <string>

#include "game/battle/MoneyController.h"
#include "game/menu/ResetButton.h"
#include "game/traps/ShopController.h"

void RefreshShopButton::Start() {
    ButtonHandler::Start();
    ResetButton::OnReset->Add(this, &RefreshShopButton::ResetCost);
    cost = startCost;
    if (MoneyController* money = MoneyController::Instance->Get())
        money->OnMoneyChanged.Add(this, &RefreshShopButton::OnMoneyChanged);
    OnCostChange();
}

void RefreshShopButton::OnDestroy() {
    // The reset event is static and outlives this button, so the handler must be taken off here.
    ResetButton::OnReset->Remove(this, &RefreshShopButton::ResetCost);
    if (MoneyController* money = MoneyController::Instance->Get())
        money->OnMoneyChanged.Remove(this, &RefreshShopButton::OnMoneyChanged);
}

void RefreshShopButton::OnCostChange() {
    if (costText) costText->SetText(std::to_string(cost));
    OnMoneyChanged();
}

void RefreshShopButton::OnMoneyChanged() {
    if (!costText) return;
    costText->SetColor(MoneyController::isEnoughMoney(cost) ? engine::Color(1, 1, 1, 1)
                                                            : engine::Color(1, 0, 0, 1));
}

void RefreshShopButton::OnClick() {
    MoneyController* money = MoneyController::Instance->Get();
    ShopController* shop = shopController.Get();
    // A reroll while the last one's cards still grow in would pay twice for one look.
    if (!money || !shop || !MoneyController::isEnoughMoney(cost) || shop->IsRefreshing()) return;
    // The old price is paid before it rises: with 25 money the first reroll costs 10, leaving 15
    // against a new price of 20, which turns red.
    money->RemoveMoney(cost);
    cost += costStep;
    OnCostChange();
    shop->RefreshShop();
}

void RefreshShopButton::ResetCost() {
    cost = startCost;
    OnCostChange();
}

void RefreshShopButton::AddCost() {
    cost += costStep;
    OnCostChange();
}
