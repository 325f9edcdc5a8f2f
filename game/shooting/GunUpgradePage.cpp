/*
 * Copies the gun model's ammunition, damage, reload time and grade picture into the page's
 * widgets. Initialize refreshes at once, subscribes a single time to valueUpdated, then
 * initializes the buttons and pip rows, which read the same model themselves. Unset widgets are
 * skipped.
 */
#include "game/shooting/GunUpgradePage.h"

#include <cstdio>
#include <string>

#include "game/shooting/GunUpgradeSystem.h"
#include "game/shooting/GunValueUI.h"
#include "game/shooting/UpgradeGunValueButton.h"

namespace GameAssets::Scripts::UI {

namespace {

// A float in its shortest general form: 40, 5.2, 6.
std::string General(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(value));
    return buffer;
}

}  // namespace

void GunUpgradePage::Initialize() {
    GunUpgradeSystem* gun = _gunUpgradeSystem.Get();
    if (!gun) return;
    UpdateValues();
    // Initialize runs at every showing, so without this flag each showing would add another
    // handler.
    if (!subscribed_) {
        subscribed_ = true;
        gun->valueUpdated.Add(this, &GunUpgradePage::UpdateValues);
    }
    for (const auto& button : buttons) {
        if (button) button->Initialize();
    }
    for (const auto& row : values) {
        if (row) row->Initialize();
    }
}

void GunUpgradePage::OnDestroy() {
    if (GunUpgradeSystem* gun = _gunUpgradeSystem.Get(); gun && subscribed_) {
        gun->valueUpdated.Remove(this, &GunUpgradePage::UpdateValues);
    }
}

void GunUpgradePage::UpdateValues() {
    const GunUpgradeSystem* gun = _gunUpgradeSystem.Get();
    if (!gun) return;
    if (ammoValue) ammoValue->SetText(std::to_string(gun->CurrentAmmo()));
    if (damageValue) damageValue->SetText(General(gun->CurrentDamage()));
    if (reloadTimeValue) reloadTimeValue->SetText(General(gun->CurrentReload()));
    // Grades count from 1 and sprites from 0. A grade of 0 would wrap to a huge size_t, so the
    // single comparison below rejects both ends.
    const size_t grade = static_cast<size_t>(gun->GetCurrentGrade() - 1);
    if (grade >= gunSprites.size() || !gunSprites[grade]) return;
    for (const auto& image : {gunImage, windowGunImage}) {
        if (!image) continue;
        image->SetSprite(gunSprites[grade]);
        image->SetNativeSize();
    }
}

}  // namespace GameAssets::Scripts::UI
