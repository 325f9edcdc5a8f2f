/*
 * Fills one card of the traps page from a TrapData entry and keeps its lock in step with the buy
 * button. Initialize sets whichever widgets the template supplies, then lets the button decide
 * whether to show itself; Update looks at the button and drops the lock once it is hidden.
 */
#include "game/traps/BuyTrapContainer.h"

#include "engine/core/GameObject.h"
#include "game/traps/BuyTrapButton.h"
#include "game/traps/ShopCard.h"
#include "game/traps/TrapData.h"
#include "game/traps/TrapDataDatabase.h"

namespace {

constexpr int mineType = 1;
constexpr int bigBombType = 15;

// Yields null for a name without a sprite, so Find is not asked for a missing one.
std::shared_ptr<engine::Sprite> Named(const std::string& name) {
    return engine::Sprite::Exists(name) ? engine::Sprite::Find(name) : nullptr;
}

}  // namespace

void BuyTrapContainer::Initialize(const TrapData& trapData,
                                  std::shared_ptr<TrapDataDatabase> trapDataDatabase) {
    index_ = trapData.index;
    // -1 leaves the template's background: type 1 takes sprite 0, type 15 sprite 1, and the bounds
    // check covers a shorter list.
    const int noStar = trapData.index == bigBombType ? 1 : trapData.index == mineType ? 0 : -1;
    if (background && noStar >= 0 && noStar < static_cast<int>(cardNoStarSprites.size()))
        background->SetSprite(cardNoStarSprites[static_cast<std::size_t>(noStar)]);
    if (trapImage)
        trapImage->SetSprite(trapData.TrapSprite.empty() ? nullptr : Named(trapData.TrapSprite.front()));
    if (compositionImage) {
        compositionImage->SetSprite(Named(trapData.compositionSprite));
        compositionImage->SetNativeSize();
    }
    if (nameText) nameText->SetText(trapData.name);
    if (elementImage) elementImage->SetSprite(Named(trapData.elementSprite));
    // The first grade's damage per second, written as the shop writes it.
    if (damageText) damageText->SetText(GameAssets::Scripts::Shop::ShopCard::PowerText(trapData, 0));
    // Without a database the type counts as locked.
    const bool unlocked = trapDataDatabase && trapDataDatabase->IsUnlocked(trapData);
    if (BuyTrapButton* button = buyTrapButton.Get()) button->Initialize(trapData, unlocked, trapDataDatabase);
    if (lockMark) lockMark->SetActive(!unlocked);
}

void BuyTrapContainer::Update() {
    if (lockMark && lockMark->activeSelf() && (!buyTrapButton || !buyTrapButton->gameObject()->activeSelf()))
        lockMark->SetActive(false);
}
