/*
 * Runs the buy button of a shop card, which is paid for with money, with a rewarded ad, or gives
 * gold for an ad. An Initialize call sets the kind and starts a new offer; OnClick then takes the
 * money or shows the ad, and success marks the card bought, tells the shop window and shrinks the
 * card. Only a priced card follows the bank, to colour its price.
 */
#include "game/traps/BuyCardGameplay.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "framework/services/ads/Ads.h"
#include "game/battle/MoneyController.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/traps/ShopCard.h"
#include "game/traps/ShopWindow.h"

void BuyCardGameplay::Initialize(int trapIndex_, int cost_, int grade_, bool withAd) {
    trapIndex = trapIndex_, cost = cost_, grade = grade_;
    isGoldCard = false;
    ad = withAd;
    busy_ = false;
    // Numbers this setup of the card. An ad opened under offer 3 finds 4 here after a reroll, and
    // its result is dropped.
    ++offer_;
    if (ad) {
        Follow(false);
        ShowFree();
        return;
    }
    if (image) image->SetSprite(coinSprite);
    if (costText) costText->SetText(std::to_string(cost));
    // Works out isEnoughMoney and the colour now, as the event reports only later changes.
    OnMoneyChanged();
    Follow(true);
}

void BuyCardGameplay::InitializeGold(int reward, ShopWindow* window) {
    shopWindow = engine::Ref<ShopWindow>(window);
    isGoldCard = true;
    goldReward = reward;
    ad = true;
    busy_ = false;
    ++offer_;
    Follow(false);
    ShowFree();
}

void BuyCardGameplay::ShowFree() {
    if (costText) {
        costText->SetText("Free");
        costText->SetColor(engine::Color(1, 1, 1, 1));
    }
    if (image) image->SetSprite(adSprite);
}

// Removes any earlier subscription before adding one, so repeated calls leave at most one handler.
void BuyCardGameplay::Follow(bool follow) {
    MoneyController* money = MoneyController::Instance->Get();
    if (money && following_) money->OnMoneyChanged.Remove(this, &BuyCardGameplay::OnMoneyChanged);
    following_ = follow && money;
    if (following_) money->OnMoneyChanged.Add(this, &BuyCardGameplay::OnMoneyChanged);
}

void BuyCardGameplay::OnMoneyChanged() {
    if (ad) return;
    isEnoughMoney = MoneyController::isEnoughMoney(cost);
    if (costText) costText->SetColor(isEnoughMoney ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1));
}

void BuyCardGameplay::OnClick() {
    if (busy_ || (shopCard && shopCard->Bought())) return;
    if (ad) {
        busy_ = true;
        engine::Ref<BuyCardGameplay> self(this);
        const int offer = offer_;
        Fenn::Ads::Rewarded::Show(
            isGoldCard ? "gold_200" : "free_card", false, [self, offer](Fenn::RewardedResult result) {
                // A result for a card set up again since (a reroll, a new day) pays nothing.
                if (BuyCardGameplay* button = self.Get(); button && button->offer_ == offer)
                    button->OnAdShown(result == Fenn::RewardedResult::Success);
            });
        return;
    }
    if (!isEnoughMoney) return;
    MoneyController* money = MoneyController::Instance->Get();
    if (!money) return;
    // Stays set after a purchase, so more clicks do nothing until the card is set up again.
    busy_ = true;
    money->RemoveMoney(cost);
    Follow(false);
    CardBought();
}

void BuyCardGameplay::OnAdShown(bool success) {
    if (!success) {
        // A failed or cancelled ad frees the button for another try.
        busy_ = false;
        return;
    }
    if (!isGoldCard) {
        CardBought();
        return;
    }
    // Gold goes straight to the bank, so no card is added to the hand.
    if (MoneyController* money = MoneyController::Instance->Get()) money->AddMoney(goldReward);
    if (shopCard) shopCard->SetBought(true);
    if (shopWindow) shopWindow->BoughtCard();
    Shrink();
}

void BuyCardGameplay::CardBought() {
    if (shopCard) shopCard->SetBought(true);
    if (shopWindow) shopWindow->BoughtCard();
    // A holder set on the button takes precedence over the shared instance.
    if (HorizontalCardHolder* hand = cardHolder ? cardHolder.Get() : HorizontalCardHolder::Instance->Get())
        hand->AddCard(trapIndex, grade);
    Shrink();
}

void BuyCardGameplay::Shrink() {
    // The card is the button's parent.
    engine::Transform* card = transform()->parent();
    if (card) engine::DOScale(card, 0.0f, shrinkTime).SetUpdate(true);
}

void BuyCardGameplay::SwitchToAd() {
    if (ad) return;
    // Set before the label changes, because OnMoneyChanged leaves a free card's colour alone.
    ad = true;
    Follow(false);
    ShowFree();
}

void BuyCardGameplay::OnDestroy() { Follow(false); }
