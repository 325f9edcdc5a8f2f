#include "game/shooting/GunUpgradeSystem.h"

#include <algorithm>

#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

namespace {

int SavedInt(std::string_view key, int fallback) {
    const Fenn::Saves::ItemInt* item = Fenn::Saves::Int.Find(key);
    return item ? item->Value() : fallback;
}

void Save(std::string_view key, int value) {
    if (Fenn::Saves::ItemInt* item = Fenn::Saves::Int.Find(key)) item->SetValue(value);
}

}  // namespace

void GunUpgradeSystem::Initialize() {
    Instance = engine::Ref<GunUpgradeSystem>(this);
    ammoUpgrades = SavedInt(Fenn::Key_Save::levelAmmo, 0);
    damageUpgrades = SavedInt(Fenn::Key_Save::levelDamage, 0);
    reloadUpgrades = SavedInt(Fenn::Key_Save::levelReload, 0);
    // A stored grade outside 1..3 would index past the tables.
    currentGrade = std::clamp(SavedInt(Fenn::Key_Save::levelGun, 1), 1, finalGrade);
    RecalculateStats();
}

void GunUpgradeSystem::RecalculateStats() {
    const WeaponParams& base = weaponGrades[static_cast<size_t>(currentGrade - 1)];
    currentAmmo_ = base.baseAmmo;
    currentDamage_ = base.baseDamage;
    currentReload_ = base.baseReload;
    if (currentGrade < finalGrade) {
        const UpgradeConfig& c = upgradeConfigs[static_cast<size_t>(currentGrade - 1)];
        currentAmmo_ = base.baseAmmo + ammoUpgrades * c.ammoIncrement;
        currentDamage_ = c.damageIncrement * static_cast<float>(damageUpgrades) + base.baseDamage;
        currentReload_ = base.baseReload - c.reloadDecrement * static_cast<float>(reloadUpgrades);
    }
    Save(Fenn::Key_Save::levelDamage, damageUpgrades);
    Save(Fenn::Key_Save::levelAmmo, ammoUpgrades);
    Save(Fenn::Key_Save::levelReload, reloadUpgrades);
    Save(Fenn::Key_Save::levelGun, currentGrade);
    if (Fenn::Saves::Initialized()) Fenn::Saves::Commit();
    valueUpdated.Invoke();
}
