/*
 * Sets the dot once at start from the gun model's current answer, then again at each
 * AffordableChanged event until it is destroyed; without that first call it would wait for the
 * next event.
 */
#include "game/shooting/GunDotListener.h"

#include "game/shooting/GunUpgradeSystem.h"

namespace GameAssets::Scripts::UI {

void GunDotListener::Start() {
    GunUpgradeSystem* model = gun.Get();
    if (!model) return;
    OnAffordableChanged(model->HasAffordableUpgrade());
    model->AffordableChanged.Add(this, &GunDotListener::OnAffordableChanged);
}

void GunDotListener::OnDestroy() {
    if (GunUpgradeSystem* model = gun.Get())
        model->AffordableChanged.Remove(this, &GunDotListener::OnAffordableChanged);
}

void GunDotListener::OnAffordableChanged(bool affordable) {
    if (gunDot) gunDot->SetActive(affordable);
}

}  // namespace GameAssets::Scripts::UI
