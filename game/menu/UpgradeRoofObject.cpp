/*
 * Shows or hides a scene object by the level of one roof upgrade, first in Initialize and then
 * whenever the controller raises valueUpdated.
 */
#include "game/menu/UpgradeRoofObject.h"

#include "engine/core/GameObject.h"
#include "game/menu/RoofUpgradeController.h"

void UpgradeRoofObject::Initialize() {
    RoofUpgradeController* roof = roofUpgradeController.Get();
    if (!roof) return;
    ValueUpdated();
    // A repeated Initialize refreshes the object but must not add the handler twice.
    if (subscribed_) return;
    subscribed_ = true;
    roof->valueUpdated.Add(this, &UpgradeRoofObject::ValueUpdated);
}

void UpgradeRoofObject::OnDestroy() {
    if (RoofUpgradeController* roof = roofUpgradeController.Get(); roof && subscribed_) {
        roof->valueUpdated.Remove(this, &UpgradeRoofObject::ValueUpdated);
    }
}

void UpgradeRoofObject::ValueUpdated() {
    const RoofUpgradeController* roof = roofUpgradeController.Get();
    gameObject()->SetActive(roof && roof->GetCurrentLevel(id) > 0);
}
