#pragma once

#include <array>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "game/menu/PopUpWindow.h"
#include "game/traps/ShopController.h"

class LevelController;
class ShopWavePreview;
namespace GameAssets::Scripts::Shop {
class ShopCard;
}

// The battle shop: three cards from the offer, now and then a bonus card for an ad, grade-1 cards more
// often as the days pass. The third purchase closes it.
class ShopWindow : public GameAssets::Scripts::UI::PopUpWindow {
public:
    static constexpr float growCardTime = 0.5f;
    static constexpr int bonusReward = 200;
    // From this day on, every other closing shows an interstitial.
    static constexpr int firstAdLevel = 3;

    static inline engine::Static<engine::Event<>> onShopOpen;
    static inline engine::Static<engine::Event<>> onShopClose;

    // Set by the scene builder.
    std::array<engine::Ref<GameAssets::Scripts::Shop::ShopCard>, ShopController::slotCount> shopCards;
    engine::Ref<LevelController> levelController;
    // The hand's card faces, hidden while the shop is open.
    engine::Ref<engine::GameObject> handVisual;
    // The next day's zombies, refreshed at each opening.
    engine::Ref<ShopWavePreview> wavePreview;
    float goldChance = 0.35f;

    ShopController::Offer trapData{};
    int boughtCards = 0;
    bool showedAd = false;

    void LoadData(const ShopController::Offer& offer);
    void LoadCards();
    int GetRandomGradeByLevel(int level) const;
    void Appear() override;
    void ResetAll() override;
    void BoughtCard();
    void OfferRemainingCardForAdIfNeeded();
    void Refresh(const ShopController::Offer& newData);

    // The cards are growing in after an opening or a reroll.
    bool IsGrowing() const { return growing_; }

private:
    int Level() const;
    void GrowCards(bool announce);

    bool growing_ = false;
};
