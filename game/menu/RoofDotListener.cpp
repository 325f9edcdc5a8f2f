/*
 * Mirrors the model's affordability on the dot. Start reads the current state before subscribing,
 * because the event reports only later changes; OnDestroy unsubscribes if the model still exists.
 * Without a model the dot stays untouched.
 */
#include "game/menu/RoofDotListener.h"

#include "game/menu/RoofUpgradeController.h"

namespace GameAssets::Scripts::UI {

void RoofDotListener::Start() {
    RoofUpgradeController* model = roof.Get();
    if (!model) return;
    OnAffordableChanged(model->HasAffordableUpgrade());
    model->AffordableChanged.Add(this, &RoofDotListener::OnAffordableChanged);
}

void RoofDotListener::OnDestroy() {
    if (RoofUpgradeController* model = roof.Get()) {
        model->AffordableChanged.Remove(this, &RoofDotListener::OnAffordableChanged);
    }
}

void RoofDotListener::OnAffordableChanged(bool affordable) {
    if (roofDot) roofDot->SetActive(affordable);
}

}  // namespace GameAssets::Scripts::UI
