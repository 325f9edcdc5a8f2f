#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/core/ButtonHandler.h"

class HorizontalCardHolder;
class ShopWindow;
namespace GameAssets::Scripts::Shop {
class ShopCard;
}

// A shop card's buy button: pays the price, or watches a rewarded ad for a free card or for the bonus
// card's money. A card is taken once: clicks during its purchase or its pending ad do nothing.
class BuyCardGameplay : public Fenn::ButtonHandler {
public:
    static constexpr float shrinkTime = 0.2f;

    // Set by the scene builder.
    engine::Ref<HorizontalCardHolder> cardHolder;
    engine::Ref<ShopWindow> shopWindow;
    engine::Ref<engine::Text> costText;
    engine::Ref<GameAssets::Scripts::Shop::ShopCard> shopCard;
    std::shared_ptr<engine::Sprite> adSprite;
    std::shared_ptr<engine::Sprite> coinSprite;
    engine::Ref<engine::Image> image;

    bool isGoldCard = false;
    int goldReward = 0;
    int trapIndex = 0;
    bool isEnoughMoney = false;
    int cost = 0;
    int grade = 0;
    bool ad = false;

    void Initialize(int trapIndex, int cost, int grade, bool withAd);
    void InitializeGold(int reward, ShopWindow* window);
    void OnClick() override;
    void CardBought();
    void SwitchToAd();
    void OnMoneyChanged();

    // A purchase or an ad for this card is under way.
    bool IsBusy() const { return busy_; }

    void OnDestroy() override;

private:
    void Follow(bool follow);
    void ShowFree();
    void OnAdShown(bool success);
    void Shrink();

    bool following_ = false;
    bool busy_ = false;
    // Tells a late ad result which card set-up it belongs to.
    int offer_ = 0;
};
