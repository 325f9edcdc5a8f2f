/*
 * Fills the shop's cards from an offer, animates them in, counts purchases and closes the window.
 * LoadData starts an opening: it stores the offer, deals the cards and calls Appear, which ends in
 * GrowCards. Refresh deals a new offer into the window without announcing an opening. Cards are
 * dealt at scale zero, so each deal must be followed by GrowCards. BoughtCard drives the end of a
 * visit, and ResetAll does the closing work only if the window was open.
 */
#include "game/traps/ShopWindow.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "framework/persistence/Key_Save.h"
#include "framework/services/ads/Ads.h"
#include "game/battle/LevelController.h"
#include "game/battle/MoneyController.h"
#include "game/battle/SavedFlag.h"
#include "game/traps/ShopCard.h"
#include "game/traps/ShopWavePreview.h"
#include "game/traps/TrapData.h"

using GameAssets::Scripts::Shop::ShopCard;

namespace {
// The types sold at grade 0 and at their plain price.
bool SingleGrade(const TrapData& trap) { return trap.index == 1 || trap.index == 15; }

// The price factor of a grade: 1, 3 and 9 for grades 0, 1 and 2.
int PowerOf3(int grade) {
    int factor = 1;
    for (int g = 0; g < grade; ++g) factor *= 3;
    return factor;
}
}  // namespace

int ShopWindow::Level() const { return levelController ? levelController->level : 0; }

// The offer must be stored first, because LoadCards reads trapData. Clearing showedAd allows one
// closing ad for this offer.
void ShopWindow::LoadData(const ShopController::Offer& offer) {
    trapData = offer;
    showedAd = false;
    LoadCards();
    Appear();
}

int ShopWindow::GetRandomGradeByLevel(int level) const {
    // Each level adds 3 points of chance up to a ceiling of 70%: level 10 gives 0.3, and level 24
    // would give 0.72 but is held at 0.7.
    const float chance = std::min(std::clamp(0.03f * static_cast<float>(level), 0.0f, 1.0f), 0.7f);
    return engine::Random::Range(0.0f, 1.0f) < chance ? 1 : 0;
}

void ShopWindow::LoadCards() {
    const bool tutorial = SavedFlag(Fenn::Key_Save::tutorial);
    // -1 matches no slot, so without a winning draw only missing types give bonus cards. The
    // tutorial never draws a bonus slot.
    int bonusSlot = -1;
    if (engine::Random::Range(0.0f, 1.0f) < goldChance && !tutorial) bonusSlot = engine::Random::Range(0, 3);
    for (int slot = 0; slot < ShopController::slotCount; ++slot) {
        ShopCard* card = shopCards[slot].Get();
        if (!card) continue;
        const TrapData* trap = trapData[slot];
        if (slot == bonusSlot || !trap) {
            // A slot whose type is missing shows the bonus card rather than nothing.
            card->InitializeGold(bonusReward, this);
        } else {
            const int grade = GetRandomGradeByLevel(Level());
            // In the tutorial the first two slots are free and at grade 0; the third is priced as
            // usual.
            if (tutorial && slot < 2)
                card->Initialize(*trap, 0, 0, true);
            else if (SingleGrade(*trap))
                card->Initialize(*trap, 0, trap->cost, true);
            else {
                // The grade is capped before the price is worked out, so a type is never charged
                // for a grade it lacks. At cost 50, grade 1 costs 150, but a type with a single
                // damage value stays at grade 0 and costs 50.
                const int reached = std::min(grade, trap->MaxGrade());
                card->Initialize(*trap, reached, trap->cost * PowerOf3(reached), true);
            }
            card->gameObject()->SetActive(true);
        }
        card->transform()->SetLocalScale(engine::Vector3::zero());
        card->SetBought(false);
    }
}

void ShopWindow::GrowCards(bool announce) {
    growing_ = true;
    for (int slot = 0; slot < ShopController::slotCount; ++slot) {
        ShopCard* card = shopCards[slot].Get();
        if (!card || card->Bought()) continue;
        // An earlier tween on the same card is stopped first, or two would drive one scale.
        engine::Tween::Kill(card->transform());
        auto grow = engine::DOScale(card->transform(), 1.0f, growCardTime).SetUpdate(true);
        // All cards grow for the same time, so the first one's completion stands for the whole
        // row.
        if (slot == 0) {
            grow.OnComplete(this, [this, announce] {
                growing_ = false;
                if (!announce) return;
                onShopOpen->Invoke();
                if (handVisual) handVisual->SetActive(false);
            });
        }
    }
}

void ShopWindow::Appear() {
    boughtCards = 0;
    // The preview is brought up to date before the window appears, so it doesn't open on the
    // previous day's counts.
    if (ShopWavePreview* preview = wavePreview.Get()) preview->Refresh();
    PopUpWindow::Appear();
    GrowCards(true);
}

// A reroll restarts the purchase count but leaves showedAd alone, so it doesn't earn another
// closing ad.
void ShopWindow::Refresh(const ShopController::Offer& newData) {
    trapData = newData;
    boughtCards = 0;
    for (auto& card : shopCards) {
        if (!card) continue;
        card->SetBought(false);
        card->transform()->SetLocalScale(engine::Vector3::zero());
    }
    LoadCards();
    GrowCards(false);
}

void ShopWindow::BoughtCard() {
    ++boughtCards;
    if (boughtCards == 2) OfferRemainingCardForAdIfNeeded();
    if (boughtCards == 3) ResetAll();
}

void ShopWindow::OfferRemainingCardForAdIfNeeded() {
    for (auto& card : shopCards) {
        if (!card || card->Bought()) continue;
        const MoneyController* money = MoneyController::Instance->Get();
        const float left = money ? static_cast<float>(money->GetMoney()) : 0.0f;
        // The one card left is offered for an ad when half its price exceeds the money: at cost
        // 100, having 49 qualifies and 50 does not. Type 1 is never offered this way, and a
        // missing money controller counts as 0.
        if (card->TrapIndex() != 1 && static_cast<float>(card->Cost()) / 2.0f > left) card->OfferForAd();
        return;
    }
}

void ShopWindow::ResetAll() {
    // Read before the base class resets the window, since the steps after the early return depend
    // on the state before closing.
    const bool wasOpen = IsOpen();
    PopUpWindow::ResetAll();
    boughtCards = 0;
    growing_ = false;
    for (auto& card : shopCards) {
        if (!card) continue;
        // A tween still running would scale the card up again after it is set to zero.
        engine::Tween::Kill(card->transform());
        card->transform()->SetLocalScale(engine::Vector3::zero());
    }
    if (!wasOpen) return;
    onShopClose->Invoke();
    if (handVisual) handVisual->SetActive(true);
    const int level = Level();
    // Odd levels from 3 on qualify, so 3, 5 and 7 do and 4 does not.
    if (level > 2 && level % 2 == 1 && !showedAd) {
        Fenn::Ads::Interstitial::Show("closeShop", true);
        showedAd = true;
    }
}
