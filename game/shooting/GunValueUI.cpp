#include "game/shooting/GunValueUI.h"

#include "game/shooting/GunUpgradeSystem.h"

void GunValueUI::Initialize() {
    UpdateValues();
    GunUpgradeSystem* gun = _gunUpgradeSystem.Get();
    if (subscribed_ || !gun) return;
    subscribed_ = true;
    gun->valueUpdated.Add(this, &GunValueUI::UpdateValues);
}

void GunValueUI::OnDestroy() {
    if (GunUpgradeSystem* gun = _gunUpgradeSystem.Get(); gun && subscribed_) {
        gun->valueUpdated.Remove(this, &GunValueUI::UpdateValues);
    }
}

void GunValueUI::UpdateValues() {
    const GunUpgradeSystem* gun = _gunUpgradeSystem.Get();
    // The final grade has nothing left to buy: every button shows its check mark, so every pip is lit.
    const bool finished = gun && gun->GetCurrentGrade() >= GunUpgradeSystem::finalGrade;
    const int level = finished ? static_cast<int>(images.size()) : gun ? gun->GetLevelByID(parameter) : 0;
    for (size_t i = 0; i < images.size(); ++i) {
        if (images[i]) images[i]->SetSprite(static_cast<int>(i) < level ? enabledSprite : disabledSprite);
    }
}
