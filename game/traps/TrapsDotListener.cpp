/*
 * Keeps the dot in step with the trap list's affordable state, from Start until OnDestroy takes
 * the subscription back.
 */
#include "game/traps/TrapsDotListener.h"

#include "game/traps/BuyTrapController.h"

namespace GameAssets::Scripts::UI {

void TrapsDotListener::Start() {
    BuyTrapController* list = traps.Get();
    if (!list) return;
    // Sets the dot by hand, since the state may have settled before this subscription.
    OnAffordableChanged(list->HasAffordableTrap());
    list->AffordableChanged.Add(this, &TrapsDotListener::OnAffordableChanged);
}

void TrapsDotListener::OnDestroy() {
    if (BuyTrapController* list = traps.Get())
        list->AffordableChanged.Remove(this, &TrapsDotListener::OnAffordableChanged);
}

void TrapsDotListener::OnAffordableChanged(bool affordable) {
    if (trapDot) trapDot->SetActive(affordable);
}

}  // namespace GameAssets::Scripts::UI
