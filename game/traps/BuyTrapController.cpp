/*
 * Builds the cards of the traps page and reports whether the bank covers a locked type. Initialize
 * makes the cards once, announces the first answer and subscribes to the money item; after that a
 * money change or a card's Bought event recomputes the answer from the catalogue and raises
 * AffordableChanged.
 */
#include "game/traps/BuyTrapController.h"

#include "engine/core/GameObject.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/traps/BuyTrapButton.h"
#include "game/traps/TrapDataDatabase.h"

void BuyTrapController::Initialize() {
    // Returning without a database leaves built_ false, so a later call can still build.
    if (built_ || !trapDataDatabase) return;
    built_ = true;
    for (const TrapData& trap : trapDataDatabase->TrapDataArray()) {
        engine::GameObject* card = engine::Instantiate(cardTemplate, transform());
        auto* container = card ? card->GetComponent<BuyTrapContainer>() : nullptr;
        if (!container) continue;
        // The card's button keeps this entry's address, so the array must stay in place while the
        // cards live.
        container->Initialize(trap, trapDataDatabase);
        // The money changes before the type counts as unlocked: the dot is told again after the unlock.
        if (BuyTrapButton* button = container->GetButton())
            button->Bought.Add(this, &BuyTrapController::OnMoneyChanged);
        lastTrapContainer = engine::Ref<BuyTrapContainer>(container);
    }
    AffordableChanged.Invoke(HasAffordableTrap());
    if (Fenn::Saves::ItemInt* money = Fenn::Saves::Int.Find(Fenn::Key_Save::money))
        money->onChanged.Add(this, &BuyTrapController::OnMoneyChanged);
}

bool BuyTrapController::HasAffordableTrap() const {
    if (!trapDataDatabase) return false;
    const Fenn::Saves::ItemInt* money = Fenn::Saves::Int.Find(Fenn::Key_Save::money);
    // A missing money item counts as 0, which still covers a locked type priced 0.
    const int banked = money ? money->Value() : 0;
    for (const TrapData& trap : trapDataDatabase->TrapDataArray()) {
        if (!trapDataDatabase->IsUnlocked(trap) && banked >= trap.shopCost) return true;
    }
    return false;
}

void BuyTrapController::OnMoneyChanged() { AffordableChanged.Invoke(HasAffordableTrap()); }

void BuyTrapController::OnDestroy() {
    // The money item outlives the scene: a controller that goes must not be called by it.
    if (Fenn::Saves::ItemInt* money = Fenn::Saves::Int.Find(Fenn::Key_Save::money))
        money->onChanged.Remove(this, &BuyTrapController::OnMoneyChanged);
}
