#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/core/ButtonHandler.h"

// What the menu's upgrade buttons (the gun's parameters, the roof's upgrades) show alike: the price
// in the affordable or unaffordable colour against the banked money, "Free" with the ad icon while a
// level is offered for a rewarded ad, and the check mark with the button shut once nothing is left
// to buy. A subclass says which of the three applies and what a click does.
class UpgradePriceButton : public Fenn::ButtonHandler {
public:
    // Set by the scene builder.
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<engine::GameObject> shadow;
    std::shared_ptr<engine::Sprite> adSprite;
    std::shared_ptr<engine::Sprite> coinSprite;
    engine::Ref<engine::Image> coinIcon;
    engine::Color affordableColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color unaffordableColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);

    bool isAdMode = false;
    // The price label, found among the button's children when not set.
    engine::Ref<engine::Text> text;

protected:
    enum class PriceState { Offered, Complete, Priced };

    void FindPriceLabel();
    // The cost in the colour the banked money gives it.
    void ShowPrice(int cost);
    void ShowFree();
    // The label, the icon, the check mark and the button's state for one of the three cases.
    void ShowState(PriceState state, int cost);
};
